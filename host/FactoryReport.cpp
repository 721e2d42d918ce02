/*
 * Opens the bundle's module, writes its factory information to the stream, then up to three lines
 * for each class index. printFactoryReport keeps the module alive while printClasses asks the same
 * factory for its two newer interfaces. A form that the factory does not offer, or refuses for an
 * index, just leaves its line out.
 */
#include "host/FactoryReport.h"
#include "host/HostCommandLine.h"
#include "host/Vst3Module.h"

namespace
{
juce::String hex (const Steinberg::TUID cid)
{
    // Group size 0 puts no spaces between the bytes, so the 16 bytes of an ID print as 32 unbroken
    // digits, in memory order.
    return juce::String::toHexString (cid, (int) sizeof (Steinberg::TUID), 0).toUpperCase();
}

juce::String fromUtf16 (const Steinberg::char16* text)
{
    // The SDK and JUCE may use distinct 16-bit character types, hence the cast. No length is
    // passed, so the text must end in a zero unit.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// A successful queryInterface hands over a reference, which the caller must release; null means
// the factory lacks the interface.
template <typename Interface>
Interface* queryFactory (Steinberg::IPluginFactory& factory, const Steinberg::TUID iid)
{
    void* result = nullptr;
    return factory.queryInterface (iid, &result) == Steinberg::kResultOk ? static_cast<Interface*> (result) : nullptr;
}

void printClasses (Steinberg::IPluginFactory& factory, juce::OutputStream& out)
{
    auto* factory2 = queryFactory<Steinberg::IPluginFactory2> (factory, INLINE_UID_OF (Steinberg::IPluginFactory2));
    auto* factory3 = queryFactory<Steinberg::IPluginFactory3> (factory, INLINE_UID_OF (Steinberg::IPluginFactory3));

    out << "classes: " << factory.countClasses() << "\n";

    for (Steinberg::int32 i = 0; i < factory.countClasses(); ++i)
    {
        Steinberg::PClassInfo info;

        if (factory.getClassInfo (i, &info) == Steinberg::kResultOk)
            out << "class " << i << " cid=" << hex (info.cid) << " cardinality=" << juce::String::toHexString (info.cardinality)
                << " category=" << info.category << " name=" << info.name << "\n";

        Steinberg::PClassInfo2 info2;

        if (factory2 != nullptr && factory2->getClassInfo2 (i, &info2) == Steinberg::kResultOk)
            out << "class2 " << i << " cid=" << hex (info2.cid) << " category=" << info2.category << " name=" << info2.name
                << " flags=" << (int) info2.classFlags << " subcategories=" << info2.subCategories << " vendor=" << info2.vendor
                << " version=" << info2.version << " sdk=" << info2.sdkVersion << "\n";

        Steinberg::PClassInfoW infoW;

        if (factory3 != nullptr && factory3->getClassInfoUnicode (i, &infoW) == Steinberg::kResultOk)
            out << "classW " << i << " cid=" << hex (infoW.cid) << " category=" << infoW.category << " name=" << fromUtf16 (infoW.name)
                << " flags=" << (int) infoW.classFlags << " subcategories=" << infoW.subCategories << " vendor=" << fromUtf16 (infoW.vendor)
                << " version=" << fromUtf16 (infoW.version) << " sdk=" << fromUtf16 (infoW.sdkVersion) << "\n";
    }

    // Gives back the references that queryFactory obtained. The base factory is not in the list,
    // as this function took no reference to it. The casts give both pointers one type, which the
    // braced list needs.
    for (auto* extended : { static_cast<Steinberg::FUnknown*> (factory2), static_cast<Steinberg::FUnknown*> (factory3) })
        if (extended != nullptr)
            extended->release();
}
} // namespace

void printFactoryReport (const juce::File& bundle, juce::OutputStream& out)
{
    if (! bundle.exists())
        throw HostError ("no such bundle: " + bundle.getFullPathName());

    const Vst3Module module (bundle);
    auto& factory = module.getFactory();
    Steinberg::PFactoryInfo info;
    factory.getFactoryInfo (&info);

    out << "factory vendor: " << info.vendor << "\n"
        << "factory url: " << info.url << "\n"
        << "factory email: " << info.email << "\n"
        << "factory flags: " << (int) info.flags << "\n";

    printClasses (factory, out);
}
