// The Escape key as the game's blocking waits see it: polled through the
// platform (which pumps the backend, and moves the headless clock), one
// millisecond's sleep a pass, the message queue left alone.
#pragma once

// Whether Escape is down now.
bool EscapeDown();
// Returns once Escape is up, so that the press that skipped one wait does
// not skip the next.
void WaitEscapeReleased();
