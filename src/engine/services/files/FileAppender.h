// Appends to a file that came from outside (a debug log): only to a regular file, opened without
// waiting, so that a FIFO or device put in its place can neither hang the game nor take the text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileAppender {
public:
    // Opens `file` for appending, creating it (0644 less the umask) when missing. Symbolic links are
    // followed.
    explicit FileAppender(const std::filesystem::path& file);
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;
    ~FileAppender();

    // Why nothing can be appended; empty when the file is open.
    const std::string& Problem() const { return problem_; }
    // The file's size when it was opened.
    std::size_t Size() const { return size_; }

    // Adds `text` at the end in one write, so that lines of other writers do not end up inside it.
    // Returns what went wrong (the open's problem, if any), or an empty text.
    std::string Append(std::string_view text) const;

private:
    int fd_ = -1;
    std::string problem_;
    std::size_t size_ = 0;
};

} // namespace engine
