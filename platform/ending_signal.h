// The signals that end a program, for a program that must first put its
// files in order (the speech kit, between making a set and swapping it
// in): each is noted rather than ending the program at once, and the
// program then ends by it, as the signal would have ended it. POSIX only.
#ifndef NORVANE_PLATFORM_ENDING_SIGNAL_H_
#define NORVANE_PLATFORM_ENDING_SIGNAL_H_

namespace norvane {

// From here on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE are noted; one
// that the program was started with ignored (as nohup does) stays ignored.
// A write past the file size limit fails, rather than ending the program
// where it stands.
void catch_ending_signals();

// The signal that came; 0 while none did.
int ending_signal();

// Ends the process by the signal that came.
[[noreturn]] void end_by_signal();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_ENDING_SIGNAL_H_
