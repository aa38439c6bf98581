/*
 * Forwards life-cycle calls to a wrapped delegate and brackets the time in the background with
 * observer calls, so the observer runs outside the delegate's own handling of both changes.
 */
#include "app/automation/ObservedAppDelegate.h"

namespace quillora {

// The delegate is held by reference and must outlive this object; an empty observer is skipped.
ObservedAppDelegate::ObservedAppDelegate(qe::AppDelegate& delegate, Observer observer)
    : delegate_(delegate), observer_(std::move(observer)) {}

void ObservedAppDelegate::initSurfaceAttributes(qe::SurfaceAttributes& attributes) {
    delegate_.initSurfaceAttributes(attributes);
}

bool ObservedAppDelegate::applicationDidFinishLaunching() {
    return delegate_.applicationDidFinishLaunching();
}

void ObservedAppDelegate::applicationDidEnterBackground() {
    if (observer_) observer_(true);
    delegate_.applicationDidEnterBackground();
}

void ObservedAppDelegate::applicationWillEnterForeground() {
    delegate_.applicationWillEnterForeground();
    if (observer_) observer_(false);
}

}  // namespace quillora
