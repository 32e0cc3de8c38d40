#pragma once
// An embedded installation holding a benchmark's own rows beside the demo's: the
// statements run once, on first use, and the installation becomes the program's database.
// A benchmark whose rows cannot be written has nothing to measure: it stops with the
// reason. `reset` goes before the application does.

#include "tests/support/ServerFixture.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <span>

namespace benchsupport {

class SeededInstallation {
public:
    // The statements are the benchmark's literals: they outlive the installation.
    template <std::size_t N>
    explicit SeededInstallation(const char* const (&statements)[N]) : statements_(statements, N)
    {
    }

    bool ready(benchmark::State& state)
    {
        if (!made_) {
            made_ = std::make_unique<Made>();
            made_->ready = true;
            for (const char* sql : statements_) {
                if (!made_->installation.exec(sql)) {
                    made_->ready = false;
                    break;
                }
            }
            if (made_->ready)
                made_->installation.installAsSharedDatabase();
        }
        if (!made_->ready)
            state.SkipWithError("no installation");
        return made_->ready;
    }

    void reset() { made_.reset(); }

private:
    struct Made {
        testsupport::ServerInstallation installation;
        bool ready = false;
    };
    std::span<const char* const> statements_;
    std::unique_ptr<Made> made_;
};

} // namespace benchsupport
