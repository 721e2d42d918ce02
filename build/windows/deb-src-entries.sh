#!/usr/bin/env bash
# Prints deb-src entries, in apt's deb822 form, for the archives of the given Debian release that
# apt already takes the machine's packages from, so that source packages come from the same mirror.
# Reads apt's sources in both forms: one-line "deb [options] URI suite components" entries (*.list)
# and deb822 stanzas (*.sources). Only suites named after the release are kept (bookworm,
# bookworm-security, ...): archives whose suites have other names (stable, nodistro) get no entry,
# while another vendor's archive with suites named so ("deb URI bookworm stable") gets one as well.
# Each entry carries its deb entry's options, as apt requires all entries for a URI and suite to
# agree on them, and a suite that already has an enabled deb-src entry gets none.
#
# usage: build/windows/deb-src-entries.sh CODENAME SOURCES_FILE...
set -euo pipefail

codename="${1:?usage: build/windows/deb-src-entries.sh CODENAME SOURCES_FILE...}"
shift

# No sources files, no entries (rather than awk reading its standard input).
if [ $# -eq 0 ]; then
    exit 0
fi

awk -v codename="$codename" '
    function release_suites(suites,    list, count, i, kept)
    {
        kept = ""
        count = split(suites, list, " ")

        for (i = 1; i <= count; ++i)
            if (list[i] == codename || index(list[i], codename "-") == 1)
                kept = kept (kept == "" ? "" : " ") list[i]

        return kept
    }

    # apt reads "http://host/debian" and "http://host/debian/" as the same archive.
    function archive(uri, suite)
    {
        sub(/\/+$/, "", uri)
        return uri " " suite
    }

    function note_source_entries(uris, suites,    uriList, suiteList, uriCount, suiteCount, u, s)
    {
        uriCount = split(uris, uriList, " ")
        suiteCount = split(suites, suiteList, " ")

        for (u = 1; u <= uriCount; ++u)
            for (s = 1; s <= suiteCount; ++s)
                hasSourceEntry[archive(uriList[u], suiteList[s])] = 1
    }

    # One entry read from either form: the stanza to write is "before", the Suites field, "after".
    # It is written at the end, once all deb-src entries already there are known.
    function add_entry(types, uris, suites, before, after)
    {
        if (types ~ /(^| )deb-src( |$)/)
            note_source_entries(uris, suites)

        if (types !~ /(^| )deb( |$)/ || uris ~ /^cdrom:/)
            return

        ++entryCount
        entryUris[entryCount] = uris
        entrySuites[entryCount] = release_suites(suites)
        entryBefore[entryCount] = before
        entryAfter[entryCount] = after
    }

    # Keeps the suites that none of the URIs has a deb-src entry for already.
    function suites_without_source_entries(uris, suites,    uriList, suiteList, uriCount, suiteCount, u, s, kept, listed)
    {
        kept = ""
        uriCount = split(uris, uriList, " ")
        suiteCount = split(suites, suiteList, " ")

        for (s = 1; s <= suiteCount; ++s)
        {
            listed = 0

            for (u = 1; u <= uriCount; ++u)
                if (archive(uriList[u], suiteList[s]) in hasSourceEntry)
                    listed = 1

            if (!listed)
                kept = kept (kept == "" ? "" : " ") suiteList[s]
        }

        return kept
    }

    function end_stanza()
    {
        if (stanzaBefore != "" && tolower(field["enabled"]) != "no")
            add_entry(field["types"], field["uris"], field["suites"], stanzaBefore, stanzaAfter)

        split("", field)
        stanzaBefore = stanzaAfter = fieldName = ""
        afterSuites = 0
    }

    function trim(text)
    {
        gsub(/^[ \t]+|[ \t]+$/, "", text)
        gsub(/[ \t]+/, " ", text)
        return text
    }

    # The deb822 field of a one-line option (sources.list(5)): "arch+=i386" is
    # "Architectures-Add: i386", "check-valid-until=no" is "Check-Valid-Until: no".
    function option_field(option,    name, change, words, count, i)
    {
        name = substr(option, 1, index(option, "=") - 1)
        change = ""

        if (name ~ /[+-]$/)
        {
            change = (substr(name, length(name)) == "+" ? "-Add" : "-Remove")
            name = substr(name, 1, length(name) - 1)
        }

        if (name == "arch")
            name = "Architectures"
        else if (name == "lang")
            name = "Languages"
        else if (name == "target")
            name = "Targets"
        else
        {
            count = split(name, words, "-")
            name = ""

            for (i = 1; i <= count; ++i)
                name = name (i > 1 ? "-" : "") toupper(substr(words[i], 1, 1)) substr(words[i], 2)
        }

        return name change
    }

    FNR == 1 && NR > 1 && previousFile ~ /\.sources$/ { end_stanza() }
    { previousFile = FILENAME }

    # deb822: "Field: value" lines, stanzas apart by blank lines, a value possibly continued on
    # further indented lines (an inline key under Signed-By). Fields other than Types and Suites
    # are copied as they are.
    FILENAME ~ /\.sources$/ {
        if ($0 ~ /^#/)
            next

        if ($0 ~ /^[ \t]*$/)
        {
            end_stanza()
            next
        }

        if ($0 ~ /^[ \t]/)
        {
            if (fieldName == "types" || fieldName == "suites" || fieldName == "uris" || fieldName == "enabled")
                field[fieldName] = trim(field[fieldName] " " $0)

            if (fieldName != "types" && fieldName != "suites")
            {
                if (afterSuites)
                    stanzaAfter = stanzaAfter $0 "\n"
                else
                    stanzaBefore = stanzaBefore $0 "\n"
            }

            next
        }

        fieldName = tolower(trim(substr($0, 1, index($0, ":") - 1)))
        field[fieldName] = trim(substr($0, index($0, ":") + 1))

        if (fieldName == "suites")
            afterSuites = 1
        else if (fieldName == "types")
            stanzaBefore = stanzaBefore "Types: deb-src\n"
        else if (afterSuites)
            stanzaAfter = stanzaAfter $0 "\n"
        else
            stanzaBefore = stanzaBefore $0 "\n"

        next
    }

    # One-line form: deb [options] URI suite component...
    {
        sub(/#.*/, "")

        if (NF < 3)
            next

        line = trim($0)
        type = $1
        rest = trim(substr(line, length(type) + 1))
        options = ""

        if (substr(rest, 1, 1) == "[")
        {
            optionCount = split(substr(rest, 2, index(rest, "]") - 2), option, " ")
            rest = trim(substr(rest, index(rest, "]") + 1))

            for (i = 1; i <= optionCount; ++i)
            {
                value = substr(option[i], index(option[i], "=") + 1)
                gsub(/,/, " ", value)
                options = options option_field(option[i]) ": " value "\n"
            }
        }

        split(rest, word, " ")
        components = trim(substr(rest, length(word[1]) + length(word[2]) + 3))
        add_entry(type, word[1], word[2], "Types: deb-src\nURIs: " word[1] "\n", "Components: " components "\n" options)
    }

    END {
        if (previousFile ~ /\.sources$/)
            end_stanza()

        for (i = 1; i <= entryCount; ++i)
        {
            suites = suites_without_source_entries(entryUris[i], entrySuites[i])

            if (suites == "")
                continue

            stanza = entryBefore[i] "Suites: " suites "\n" entryAfter[i]

            if (!(stanza in written))
            {
                written[stanza] = 1
                printf "%s%s", (writtenCount++ > 0 ? "\n" : ""), stanza
            }
        }
    }
' "$@"
