#pragma once
// The command line's side of the run's fixed points: a progress line on
// standard error (charts so far, the file under way), redrawn at most four
// times a second, and Ctrl+C turned into the run's Abort.

#include <chrono>
#include <string>
#include <vector>

#include "engine.h"

class TerminalProgress : public RunObserver {
public:
    // `show_line` false: nothing is drawn (not a terminal, or --quiet).
    TerminalProgress(const std::vector<std::string> &list, bool &abort_flag, bool show_line);

    void ShowCounter(int counter) override;
    void ProcessPendingEvents() override;
    void SelectEntry(int index) override;
    void ShowProgress(long long charts_in_run, int entry_index) override;

    // Removes the progress line before the summary is written.
    void Finish();

private:
    void Draw();

    const std::vector<std::string> &list_;
    bool &abort_flag_;
    bool show_line_;
    bool line_drawn_ = false;
    long long charts_in_run_ = 0;
    int entry_index_ = -1;
    std::chrono::steady_clock::time_point last_draw_{};
};

// From now on Ctrl+C asks the run to stop as Abort does instead of ending the
// program at once, so no unit is left half written.
void CatchInterrupt();
