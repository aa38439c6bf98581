#pragma once
// The game inside the host application's process: the Java VM the module was loaded into, the
// one application object, and the host installed for it.

#include <jni.h>

class GameAppDelegate;

// Static methods only: a process has one Java VM and runs one game. Android may create the host's
// activity again in a process it keeps, and each creation starts the module again, so a start
// replaces the application object and the host of the one before. Starts come from the host's
// main thread while no frame loop runs.
class AndroidApp {
public:
    AndroidApp() = delete;

    // The VM the library was loaded into, for the hosts that starts create.
    static void setJavaVM(JavaVM* vm);

    // Writes a debug entry tagged "main" to the system log, destroys the application object of
    // the previous start, creates a new one and installs a new AndroidHost for it.
    static void start();

    // The application object of the last start (null before the first): what the frame loop
    // launches and drives.
    static GameAppDelegate* getAppDelegate();
};
