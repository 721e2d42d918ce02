/*
 * Shows a plug-in's editor in a desktop window and blocks in the message loop until the close
 * button or a signal ends it. Two timers poll on that loop: one waits for the window's native
 * handle, the other for the flag that the signal handler sets. Both ways of ending lead to the
 * same code after the loop, which tears the window down and then saves the state if an output file
 * was given.
 */
#include "host/EditorWindow.h"
#include "host/ParameterEventPrinter.h"
#include "host/ParameterSettings.h"
#include "host/PluginLoader.h"
#include "host/StateFiles.h"

#include <csignal>
#include <iostream>

namespace
{
std::atomic<bool> stopRequested { false };

extern "C" void requestStop (int)
{
    stopRequested = true;
}

/** The host's window around the plug-in's editor; closing it ends the session. */
class HostWindow : public juce::DocumentWindow
{
public:
    HostWindow (const juce::String& title, juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow (title, juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        // The window takes ownership of the editor and deletes it with itself. Passing true makes
        // the window follow the editor's size, so the size read for centring below is already the
        // right one.
        setContentOwned (editor, true);
        setResizable (editor->isResizable(), false);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostWindow)
};

/** Ends the message loop once a signal has asked for it; a signal handler itself may not. */
class StopWatcher : private juce::Timer
{
public:
    StopWatcher() { startTimer (pollIntervalMs); }

private:
    static constexpr int pollIntervalMs = 20;

    void timerCallback() override
    {
        // The flag is never cleared, so a signal that arrives before the loop starts still ends it
        // at the first tick.
        if (stopRequested)
            juce::MessageManager::getInstance()->stopDispatchLoop();
    }
};

/** Prints the window's ID once the window system has it. */
class WindowAnnouncer : private juce::Timer
{
public:
    explicit WindowAnnouncer (juce::Component& windowToAnnounce)
        : window (windowToAnnounce)
    {
        startTimer (pollIntervalMs);
    }

private:
    static constexpr int pollIntervalMs = 10;

    void timerCallback() override
    {
        // The peer is null until the component is on the desktop, so the timer keeps trying and
        // stops after one line.
        if (auto* peer = window.getPeer(); peer != nullptr && window.isShowing())
        {
            std::cout << "window " << (juce::pointer_sized_uint) peer->getNativeHandle() << std::endl;
            stopTimer();
        }
    }

    juce::Component& window;
};
} // namespace

void runEditorWindow (const HostCommand& command)
{
    auto plugin = loadPlugin (command.bundle, command.sampleRate, command.blockSize);
    auto& instance = *plugin.instance;
    // Checking the whole list first means a bad entry throws before any parameter has been
    // touched.
    validateAssignments (instance, command.assignments);

    for (const auto& assignment : command.assignments)
        applyAssignment (instance, assignment);

    auto* editor = instance.createEditorIfNeeded();

    if (editor == nullptr)
        throw HostError ("the plug-in has no editor");

    ParameterEventPrinter printer (instance);

    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);

    {
        // The inner scope destroys the timers, the window and the editor before the state is read,
        // and before the printer and the plug-in instance go away. An editor must not outlive its
        // processor.
        HostWindow window (plugin.description.name, editor);
        WindowAnnouncer announcer (window);
        StopWatcher stopWatcher;
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    if (command.outputFile != juce::File())
        writeFileAtomically (command.outputFile, getComponentState (instance));

    std::cout << "closed" << std::endl;
}
