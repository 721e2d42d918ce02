#include "tests/HeadlessWindow.h"

namespace juce
{
// The framework's own message pump, as its plug-in client on Linux declares it too: tests run
// no dispatch loop of their own, and modal loops are off in this build.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Well outside any window, so the pointer leaves it when a test ends.
const juce::Point<float> offWindow { -1000.0f, -1000.0f };
} // namespace

/** The platform side of the window: no native window, only a record of repaint requests. */
class HeadlessWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (juce::Component& window, int windowStyleFlags)
        : juce::ComponentPeer (window, windowStyleFlags)
    {
    }

    juce::Array<juce::Rectangle<int>> repaintRequests;

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // The position of bounds is the window's place on screen. With it at (10, 20), local (5, 5)
    // becomes (15, 25), and globalToLocal reverses that.
    juce::Point<float> localToGlobal (juce::Point<float> position) override { return position + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> position) override { return position - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The position is relative to the window, so it is tested against bounds moved to the origin.
    bool contains (juce::Point<int> position, bool) const override { return bounds.withZeroOrigin().contains (position); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // Nothing is painted in response; the area waits until takeRepaintRequests collects and clears
    // the list.
    void repaint (const juce::Rectangle<int>& area) override { repaintRequests.add (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

HeadlessWindow::HeadlessWindow (int width, int height)
    : pointer (offWindow)
    , clockMs (juce::Time::currentTimeMillis())
{
    setSize (width, height);
    setVisible (true);
    addToDesktop (0);
}

HeadlessWindow::~HeadlessWindow()
{
    // The mouse sources belong to the desktop and outlive the window: leave them with no button
    // held and the pointer elsewhere, as a user who let go and moved away would.
    release();
    moveTo (offWindow.toInt());
}

void HeadlessWindow::moveTo (juce::Point<int> position)
{
    pointer = position.toFloat();
    sendMouseEvent();
}

void HeadlessWindow::press (juce::Point<int> position, juce::ModifierKeys::Flags button)
{
    // Moving first, with the buttons as they were, makes the press begin at this position instead
    // of at the old one.
    moveTo (position);
    // The modifiers are global to the framework, so the button stays held through later moveTo
    // calls until release clears it.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags (button);
    sendMouseEvent();
}

void HeadlessWindow::release()
{
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    sendMouseEvent();
}

void HeadlessWindow::letTimePass (int milliseconds)
{
    // Only this advances the clock. Without it, successive presses carry the same time and can
    // count as a multiple click.
    clockMs += milliseconds;
}

juce::Image HeadlessWindow::paintWindow()
{
    juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::LowLevelGraphicsSoftwareRenderer context (image);
    peer->handlePaint (context);
    return image;
}

juce::Array<juce::Rectangle<int>> HeadlessWindow::takeRepaintRequests()
{
    auto requests = peer->repaintRequests;
    peer->repaintRequests.clear();
    return requests;
}

bool HeadlessWindow::paintAsAskedUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;

        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }

        const auto requests = takeRepaintRequests();

        if (requests.isEmpty())
        {
            juce::Thread::sleep (1);
            continue;
        }

        // Only what was asked for, as a peer paints only its invalid area.
        juce::RectangleList<int> invalid;

        for (const auto& area : requests)
            invalid.add (area);

        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::LowLevelGraphicsSoftwareRenderer context (image);
        context.clipToRectangleList (invalid);
        peer->handlePaint (context);
    }

    return true;
}

void HeadlessWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int styleFlags, void*)
{
    // The framework owns the returned peer and deletes it when the window leaves the desktop. This
    // pointer is only borrowed, and is still valid in the window's own destructor body, which
    // sends its last events through it.
    peer = new Peer (*this, styleFlags);
    return peer;
}

void HeadlessWindow::sendMouseEvent()
{
    // The same call the platform layer makes for every pointer event it receives.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pointer, juce::ModifierKeys::currentModifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clockMs);
}
