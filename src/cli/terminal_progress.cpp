/*
 * Draws the progress line and turns Ctrl+C into the run's abort flag. The signal handler only sets
 * a global mark; ProcessPendingEvents, called during the run, passes it on and redraws from the
 * numbers that ShowProgress stored last.
 */
#include "terminal_progress.h"

#include <csignal>
#include <cstdio>

#include "engine.h"

namespace {

// The type that a signal handler may write without being caught halfway; volatile makes each poll
// read it afresh.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int)
{
    interrupted = 1;
}

constexpr std::chrono::milliseconds kRedrawInterval{250};

}  // namespace

void CatchInterrupt()
{
    std::signal(SIGINT, NoteInterrupt);
}

TerminalProgress::TerminalProgress(const std::vector<std::string> &list, bool &abort_flag, bool show_line)
    : list_(list), abort_flag_(abort_flag), show_line_(show_line)
{
}

// The unit's own counter is the window's business; the line shows the run's total.
void TerminalProgress::ShowCounter(int) {}

void TerminalProgress::SelectEntry(int) {}

void TerminalProgress::ShowProgress(long long charts_in_run, int entry_index)
{
    charts_in_run_ = charts_in_run;
    entry_index_ = entry_index;
}

void TerminalProgress::ProcessPendingEvents()
{
    // Looked at before the return for a hidden line, so that Ctrl+C works with --quiet too.
    if (interrupted)
        abort_flag_ = true;
    if (!show_line_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (line_drawn_ && now - last_draw_ < kRedrawInterval)
        return;
    last_draw_ = now;
    Draw();
}

void TerminalProgress::Draw()
{
    std::string file;
    // The index is -1 until the first ShowProgress, and the name then stays empty.
    if (entry_index_ >= 0 && static_cast<size_t>(entry_index_) < list_.size())
        file = EntryFileName(list_[entry_index_]);
    // "\r" and erase-to-end-of-line keep the progress on one line.
    std::fprintf(stderr, "\r\033[K%lld charts  %s", charts_in_run_, file.c_str());
    std::fflush(stderr);
    line_drawn_ = true;
}

void TerminalProgress::Finish()
{
    if (line_drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        line_drawn_ = false;
    }
}
