// Packs, unpacks and hashes a text given as an argument, or all of standard input for "-".
#include "app/TextCommands.h"

#include "app/CommandError.h"
#include "tools/EncryptionCode.h"

#include <functional>
#include <iostream>
#include <iterator>
#include <memory>

namespace SixDiceApp {
namespace {

using SixDiceGame::EncryptionCode;

std::string ArgumentOrStdin(const std::string& argument) {
    if (argument != "-") {
        return argument;
    }
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

void AddTextCommand(CLI::App& app, const std::string& name, const std::string& description,
                    std::function<std::string(const std::string&)> transform) {
    auto text = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("text", *text, "the text, or - to read all of standard input")->required();
    command->callback([text, transform] { std::cout << transform(ArgumentOrStdin(*text)) << '\n'; });
}

// A packed text read from a file or a pipe ends with a line feed; whitespace is never Base64, so drop it.
std::string Unpack(const std::string& packed) {
    const std::size_t end = packed.find_last_not_of(" \t\r\n");
    try {
        return EncryptionCode::DecompressString1(std::string_view(packed).substr(0, end + 1));
    } catch (const SixDiceGame::PackedTextError& error) {
        throw CommandError(error.what());
    }
}

} // namespace

void AddTextCommands(CLI::App& app) {
    AddTextCommand(app, "pack", "Pack a text: gzip, then Base64",
                   [](const std::string& text) { return EncryptionCode::CompressString1(text); });
    AddTextCommand(app, "unpack", "Unpack a packed text (Base64 of gzip)", Unpack);
    AddTextCommand(app, "md5", "MD5 of a text's UTF-8 bytes, in lower-case hex",
                   [](const std::string& text) { return EncryptionCode::GetMD5(text); });
}

} // namespace SixDiceApp
