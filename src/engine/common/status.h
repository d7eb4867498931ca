#pragma once

#include <string>
#include <utility>

namespace tavrel::engine {

// Outcome of an operation that can fail on outside input: ok, or a message for the user.
class Status {
public:
    Status() = default;
    static Status Ok() { return {}; }
    static Status Error(std::string message) {
        Status s;
        s.ok_ = false;
        s.message_ = std::move(message);
        return s;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

private:
    bool ok_ = true;
    std::string message_;
};

}  // namespace tavrel::engine
