// The `sixdice` program: one binary, one subcommand per job.
#include "app/CommandError.h"
#include "app/PlayCommand.h"
#include "app/RulesCommands.h"
#include "app/TextCommands.h"
#include "app/ToolCommands.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"SixDice: roll six dice, fill 22 categories.", "sixdice"};
    app.require_subcommand(0, 1);
    SixDiceApp::AddPlayCommand(app); // also what `sixdice` without a subcommand runs
    SixDiceApp::AddRulesCommands(app);
    SixDiceApp::AddTextCommands(app);
    SixDiceApp::AddToolCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error); // prints the message and the usage hint on stderr
        return SixDiceApp::USAGE_ERROR_EXIT;
    } catch (const SixDiceApp::CommandError& error) {
        std::cerr << "sixdice: " << error.what() << '\n';
        return SixDiceApp::USAGE_ERROR_EXIT;
    }
    return 0;
}
