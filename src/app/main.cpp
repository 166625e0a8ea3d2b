// The `sixdice` program: one binary, one subcommand per job.
#include "app/AdviseCommand.h"
#include "app/CommandLine.h"
#include "app/HeapAllocationCount.h"
#include "app/HistoryCommands.h"
#include "app/PlayCommand.h"
#include "app/RulesCommands.h"
#include "app/SolveCommand.h"
#include "app/TextCommands.h"
#include "app/ToolCommands.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"SixDice: roll six dice, fill 21 categories.", "sixdice"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "sixdice " SIXDICE_VERSION, "Print the version and exit");
    // `play` is also what `sixdice` without a subcommand runs; its frame figures count heap allocations.
    SixDiceApp::AddPlayCommand(app,
                               SixDiceApp::HeapAllocationCounter{&SixDiceApp::StartCountingHeapAllocations,
                                                                 &SixDiceApp::HeapAllocationsCounted});
    SixDiceApp::AddRulesCommands(app);
    SixDiceApp::AddTextCommands(app);
    SixDiceApp::AddToolCommands(app);
    SixDiceApp::AddSolveCommand(app);
    SixDiceApp::AddAdviseCommand(app);
    SixDiceApp::AddHistoryCommands(app);
    return SixDiceApp::RunCommandLine(app, argc, argv);
}
