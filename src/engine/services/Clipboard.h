// The system clipboard as the engine sees it: a text in, a text out.
// Backends provide the real one; InMemoryClipboard serves tests and headless runs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

// Keeps the text in the process; nothing leaves it.
class InMemoryClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() const override;

private:
    std::string text_;
};

} // namespace engine
