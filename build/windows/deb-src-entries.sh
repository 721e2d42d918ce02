#!/usr/bin/env bash
# Prints deb-src entries, in apt's deb822 form, for the Debian archives that apt already takes the
# machine's packages from, so that source packages come from the same mirror. Reads apt's sources
# in both forms: one-line "deb [options] URI suite components" entries (*.list) and deb822 stanzas
# (*.sources). Only suites of the given Debian release are kept, which leaves out other vendors'
# archives; their source packages are not needed.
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

    # One entry read from either form; the same archive listed twice is written once.
    function add_entry(types, uris, suites, components, signedBy,    stanza)
    {
        suites = release_suites(suites)

        if (types !~ /(^| )deb( |$)/ || suites == "" || uris ~ /^cdrom:/)
            return

        stanza = "Types: deb-src\nURIs: " uris "\nSuites: " suites "\nComponents: " components "\n"

        if (signedBy != "")
            stanza = stanza "Signed-By: " signedBy "\n"

        if (!(stanza in written))
        {
            written[stanza] = 1
            printf "%s%s", (entryCount++ > 0 ? "\n" : ""), stanza
        }
    }

    function end_stanza()
    {
        if (tolower(field["enabled"]) != "no")
            add_entry(field["types"], field["uris"], field["suites"], field["components"], field["signed-by"])

        split("", field)
    }

    function trim(text)
    {
        gsub(/^[ \t]+|[ \t]+$/, "", text)
        gsub(/[ \t]+/, " ", text)
        return text
    }

    FNR == 1 && NR > 1 && previousFile ~ /\.sources$/ { end_stanza() }
    { previousFile = FILENAME }

    # deb822: "Field: value" lines, stanzas apart by blank lines. A value continued on further
    # lines (an inline key under Signed-By) is not copied.
    FILENAME ~ /\.sources$/ {
        if ($0 ~ /^#/)
            next

        if ($0 ~ /^[ \t]*$/)
        {
            end_stanza()
            next
        }

        if ($0 ~ /^[ \t]/)
            next

        name = tolower(substr($0, 1, index($0, ":") - 1))
        field[name] = trim(substr($0, index($0, ":") + 1))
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
        signedBy = ""

        if (substr(rest, 1, 1) == "[")
        {
            options = substr(rest, 2, index(rest, "]") - 2)
            rest = trim(substr(rest, index(rest, "]") + 1))

            if (match(options, /signed-by=[^ \t]+/))
                signedBy = substr(options, RSTART + 10, RLENGTH - 10)
        }

        split(rest, word, " ")
        components = trim(substr(rest, length(word[1]) + length(word[2]) + 3))
        add_entry(type, word[1], word[2], components, signedBy)
    }

    END {
        if (previousFile ~ /\.sources$/)
            end_stanza()
    }
' "$@"
