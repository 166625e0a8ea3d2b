// Packs, unpacks and hashes a text given as an argument, or all of standard input for "-".
#include "app/TextCommands.h"

#include "app/CommandError.h"
#include "tools/EncryptionCode.h"

#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace SixDiceApp {
namespace {

using SixDiceGame::EncryptionCode;

// Reads the stream buffer directly, so spaces and line ends are kept. A final newline counts as
// part of the text: "abc" piped in with one is hashed as four bytes.
std::string ArgumentOrStdin(const std::string& argument) {
    if (argument != "-") {
        return argument;
    }
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

void AddTextCommand(CLI::App& app, const std::string& name, const std::string& description,
                    std::function<std::string(const std::string&)> transform) {
    // The option writes into this string during parsing, after this function has returned; the
    // callback's copy of the pointer keeps it alive until then.
    auto text = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("text", *text, "the text, or - to read all of standard input")->required();
    command->callback([text, transform] {
        // The utilities refuse bad input by throwing; for the command that is a usage error.
        try {
            // The transform finishes before anything is printed, so refused input leaves stdout
            // empty. The added newline is not part of the result, so unpacked text comes out one
            // byte longer than it was packed.
            std::cout << transform(ArgumentOrStdin(*text)) << '\n';
        } catch (const SixDiceGame::PackedTextError& error) {
            throw CommandError(error.what());
        } catch (const std::invalid_argument& error) {
            // Exceptions of other types pass through unchanged.
            throw CommandError(error.what());
        }
    });
}

} // namespace

void AddTextCommands(CLI::App& app) {
    AddTextCommand(app, "pack", "Pack a text: gzip, then Base64",
                   [](const std::string& text) { return EncryptionCode::CompressString1(text); });
    AddTextCommand(app, "unpack", "Unpack a packed text (Base64 of gzip)",
                   [](const std::string& packed) { return EncryptionCode::DecompressString1(packed); });
    AddTextCommand(app, "md5", "MD5 of a text's UTF-8 bytes, in lower-case hex",
                   [](const std::string& text) { return EncryptionCode::GetMD5(text); });
}

} // namespace SixDiceApp
