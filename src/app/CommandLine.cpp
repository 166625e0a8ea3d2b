// The exit codes of the command line: CLI11's parse errors print their usage hint, anything else the
// message it carries.
#include "app/CommandLine.h"

#include "app/CommandError.h"

#include <exception>
#include <iostream>
#include <string_view>

namespace SixDiceApp {
namespace {

int Failed(std::string_view what) {
    std::cerr << "sixdice: " << what << '\n';
    return USAGE_ERROR_EXIT;
}

} // namespace

int RunCommandLine(CLI::App& app, int argc, const char* const* argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) { // --help or --version: printed on stdout, exit code 0
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        app.exit(error); // prints the message and the usage hint on stderr
        return USAGE_ERROR_EXIT;
    } catch (const std::exception& error) { // a CommandError, or trouble nobody turned into one
        return Failed(error.what());
    } catch (...) {
        return Failed("the command stopped on an unexpected error");
    }
    return 0;
}

} // namespace SixDiceApp
