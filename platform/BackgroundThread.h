#pragma once

// Long work on a thread of its own (an export of thousands of rows) gives way to
// the window's thread: with every core busy, the window must still answer the
// doctor's click at once, and the work may take a little longer.
namespace backgroundthread {

// Lowers the calling thread's scheduling priority ten steps, at most to the
// lowest; the rest of the program keeps its own. Does nothing where the system
// refuses.
void yieldToWindow();

} // namespace backgroundthread
