#include "host/EditorWindow.h"
#include "host/AtomicFileWriter.h"
#include "host/ParameterEventPrinter.h"
#include "host/ParameterSettings.h"
#include "host/PluginLoader.h"
#include "host/StateFiles.h"
#include "host/StopSignals.h"

#include <csignal>
#include <iostream>

#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <unistd.h>
#endif

namespace
{
#if JUCE_LINUX
// Xlib waits for the server's first answer as long as it takes; a display that says nothing by
// then is taken for one that is not there.
constexpr unsigned int displayAnswerSeconds = 5;
std::string displayTimeoutMessage;

extern "C" void displayDidNotAnswer (int)
{
    [[maybe_unused]] const auto written = write (STDERR_FILENO, displayTimeoutMessage.data(), displayTimeoutMessage.size());
    _exit (1);
}

/** Throws HostError unless the X display answers. JUCE's windowing would take a missing DISPLAY
    for ":0", and crashes on a display it cannot open. */
void checkDisplay()
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});

    if (name.isEmpty())
        throw HostError ("window needs an X display, and DISPLAY is not set");

    displayTimeoutMessage = ("brevimo-host: error: the X display " + name + " did not answer within "
                             + juce::String (displayAnswerSeconds) + " seconds\n").toStdString();
    std::signal (SIGALRM, displayDidNotAnswer);
    alarm (displayAnswerSeconds);
    auto* display = XOpenDisplay (name.toRawUTF8());
    alarm (0);
    std::signal (SIGALRM, SIG_DFL);

    if (display == nullptr)
        throw HostError ("cannot open the X display " + name);

    XCloseDisplay (display);
}
#endif

/** The host's window around the plug-in's editor; closing it ends the session. */
class HostWindow : public juce::DocumentWindow
{
public:
    HostWindow (const juce::String& title, juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow (title, juce::Colours::darkgrey, juce::DocumentWindow::closeButton, false)
    {
        // Sized and placed before it reaches the desktop: a window added at its minimum size and
        // resized afterwards can keep that minimum when the window manager answers late.
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setResizable (editor->isResizable(), false);
        centreWithSize (getWidth(), getHeight());
        addToDesktop();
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
    explicit StopWatcher (const StopSignals& signalsToWatch)
        : signals (signalsToWatch)
    {
        startTimer (pollIntervalMs);
    }

private:
    static constexpr int pollIntervalMs = 20;

    void timerCallback() override
    {
        if (signals.requested())
            juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    const StopSignals& signals;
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
   #if JUCE_LINUX
    checkDisplay();
   #endif

    auto plugin = loadPlugin (command.bundle, command.sampleRate, command.blockSize);
    auto& instance = *plugin.instance;
    validateAssignments (instance, command.assignments);

    for (const auto& assignment : command.assignments)
        applyAssignment (instance, assignment);

    auto* editor = instance.createEditorIfNeeded();

    if (editor == nullptr)
        throw HostError ("the plug-in has no editor");

    ParameterEventPrinter printer (instance);

    // Held until the state is written, so that a signal ends the session in order.
    const StopSignals stopSignals;

    {
        HostWindow window (plugin.description.name, editor);
        WindowAnnouncer announcer (window);
        StopWatcher stopWatcher (stopSignals);
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    if (command.outputFile != juce::File())
        writeFileAtomically (command.outputFile, getComponentState (instance));

    std::cout << "closed" << std::endl;
}
