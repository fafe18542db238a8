#pragma once

// The keyboard's Num Lock state, so that the age box takes digits from the keypad.
// Only X11 has one to switch; elsewhere these do nothing.
namespace numlock {

bool isOn();
void switchOn();
// For tests.
void switchOff();

} // namespace numlock
