#pragma once
// A conversion run as the front ends start it, with stores of its own and
// nobody watching its fixed points: for tests that look only at what it
// writes.

#include <memory>
#include <string>
#include <vector>

#include "aaf.h"
#include "engine.h"
#include "qck.h"

inline RunReport RunQuietly(const std::vector<std::string> &list, const RunSettings &settings)
{
    auto output_aaf = std::make_unique<AAF>();
    auto output_qck = std::make_unique<QCK>();
    auto input_aaf = std::make_unique<AAF>();
    auto input_qck = std::make_unique<QCK>();
    ConversionRun run(*output_aaf, *output_qck, *input_aaf, *input_qck);
    struct : RunObserver {
        void ShowCounter(int) override {}
        void ProcessPendingEvents() override {}
        void SelectEntry(int) override {}
    } observer;
    bool abort_flag = false;
    return run.Run(list, settings, observer, abort_flag);
}
