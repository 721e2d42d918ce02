#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A top-level window for in-process tests of our components, with no display behind it. Its
    peer records the repaints it is asked for and feeds mouse input in where the platform layer
    does, so hit-testing, held buttons and mouse events all run through the framework's own code. */
class HeadlessWindow : public juce::Component
{
public:
    HeadlessWindow (int width, int height);
    ~HeadlessWindow() override;

    /** Mouse input as the platform delivers it, at the window's simulated clock. */
    void moveTo (juce::Point<int> position);
    void press (juce::Point<int> position, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    void release();

    /** Moves the clock of the following mouse events on, without waiting. */
    void letTimePass (int milliseconds);

    /** Paints the whole window the way its peer would for the screen. */
    juce::Image paintWindow();

    /** The areas, in window pixels, that the window was asked to repaint since the last call. */
    juce::Array<juce::Rectangle<int>> takeRepaintRequests();

    /** Runs the message loop, timers included, and paints the window whenever it was asked to
        repaint, as the platform does, until done() holds or timeoutMs pass; returns done(). */
    bool paintAsAskedUntil (const std::function<bool()>& done, int timeoutMs);

    void paint (juce::Graphics& g) override;

private:
    class Peer;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;
    void sendMouseEvent();

    Peer* peer = nullptr;
    juce::Point<float> pointer;
    juce::int64 clockMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeadlessWindow)
};
