/*
 * Drives a plug-in through the bare VST3 interfaces. The constructor loads the module and notes
 * either the class ID of its audio effect or the reason for failing; createComponent relies on
 * both. A Component then passes state in and out through a MemoryStream that lives for one call. A
 * Component does nothing to keep the module loaded, so it must be gone before its RawVst3Host is.
 */
#include "tests/RawVst3Host.h"
#include "host/HostCommandLine.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace
{
/** An IBStream over a block of memory, as a host hands one to setState and getState. It lives on
    the caller's stack, so its reference count only keeps the SDK's bookkeeping. */
class MemoryStream : public Steinberg::IBStream
{
public:
    explicit MemoryStream (const juce::MemoryBlock& initialContent = {}) : content (initialContent) {}

    const juce::MemoryBlock& getContent() const noexcept { return content; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (queried, INLINE_UID_OF (Steinberg::IBStream))
            || Steinberg::FUnknownPrivate::iidEqual (queried, INLINE_UID_OF (Steinberg::FUnknown)))
        {
            // A successful query hands out a counted reference, which the plug-in gives back with
            // release.
            addRef();
            *object = this;
            return Steinberg::kResultOk;
        }

        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return (Steinberg::uint32) ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return (Steinberg::uint32) --references; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        // With 10 bytes held and the position at 8, a request for 4 yields 2 and the next one 0; a
        // negative request yields 0 too. The result stays kResultOk, so the end of the data shows
        // only in the count.
        const auto count = (size_t) juce::jlimit ((juce::int64) 0, (juce::int64) content.getSize() - position, (juce::int64) numBytes);

        if (count > 0)
            content.copyTo (buffer, (int) position, count);

        position += (juce::int64) count;

        if (numBytesRead != nullptr)
            *numBytesRead = (Steinberg::int32) count;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return Steinberg::kInvalidArgument;

        // The block grows before the copy because JUCE's copyFrom clips at the block's end. It
        // never shrinks here: a write in the middle keeps the bytes after it.
        if ((size_t) position + (size_t) numBytes > content.getSize())
            content.setSize ((size_t) position + (size_t) numBytes);

        content.copyFrom (buffer, (int) position, (size_t) numBytes);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 offset, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        const auto origin = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (juce::int64) content.getSize();
        const auto target = origin + offset;

        // The end itself is a valid target, where a write appends. Refusing anything beyond it
        // keeps the position within the content, so read never works with a negative remainder and
        // write leaves no gap.
        if (target < 0 || target > (juce::int64) content.getSize())
            return Steinberg::kInvalidArgument;

        position = target;

        if (result != nullptr)
            *result = position;

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* result) override
    {
        if (result == nullptr)
            return Steinberg::kInvalidArgument;

        *result = position;
        return Steinberg::kResultOk;
    }

private:
    juce::MemoryBlock content;
    juce::int64 position = 0;
    int references = 1;
};
} // namespace

RawVst3Host::Component::Component (Steinberg::Vst::IComponent& created) : component (created)
{
}

RawVst3Host::Component::~Component()
{
    // Pairs with the initialize in createComponent and must come before the reference is given up.
    component.terminate();
    component.release();
}

bool RawVst3Host::Component::setState (const juce::MemoryBlock& chunk)
{
    MemoryStream stream (chunk);
    return component.setState (&stream) == Steinberg::kResultTrue;
}

juce::MemoryBlock RawVst3Host::Component::getState()
{
    MemoryStream stream;

    if (component.getState (&stream) != Steinberg::kResultOk)
        return {};

    return stream.getContent();
}

RawVst3Host::RawVst3Host (const juce::File& moduleBinary)
{
    // A HostError is kept as text and not passed on, so a caller has to look at problem() after
    // construction. The module pointer is null in that case.
    try
    {
        // The binary sits in Contents/x86_64-linux of the bundle.
        module = std::make_unique<Vst3Module> (moduleBinary.getParentDirectory().getParentDirectory().getParentDirectory());
    }
    catch (const HostError& error)
    {
        loadProblem = error.what();
        return;
    }

    auto& factory = module->getFactory();

    for (Steinberg::int32 i = 0; i < factory.countClasses(); ++i)
    {
        Steinberg::PClassInfo info;

        // The class info has no content until getClassInfo succeeds, so the result is tested
        // first. The first class of the category wins.
        if (factory.getClassInfo (i, &info) == Steinberg::kResultOk && juce::String (info.category) == kVstAudioEffectClass)
        {
            std::memcpy (audioEffectClass, info.cid, sizeof (Steinberg::TUID));
            return;
        }
    }

    loadProblem = "the factory offers no class of category " + juce::String (kVstAudioEffectClass);
}

std::unique_ptr<RawVst3Host::Component> RawVst3Host::createComponent()
{
    // After a failed load the module pointer is null, so this check must come before the factory
    // is used.
    if (loadProblem.isNotEmpty())
        return {};

    void* created = nullptr;

    if (module->getFactory().createInstance (audioEffectClass, INLINE_UID_OF (Steinberg::Vst::IComponent), &created) != Steinberg::kResultOk
        || created == nullptr)
        return {};

    auto* component = static_cast<Steinberg::Vst::IComponent*> (created);

    // JUCE's component uses no host context of its own; a host that offers none passes nullptr.
    if (component->initialize (nullptr) != Steinberg::kResultOk)
    {
        // No Component owns the reference yet, so it has to be given back here; terminate is left
        // out because initialisation did not succeed.
        component->release();
        return {};
    }

    return std::make_unique<Component> (*component);
}
