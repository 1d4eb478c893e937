#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace pxengine {

// Why an engine operation gave no result.
enum class EngineFailure {
    // The search ran and the picture is not there, or nothing is under the
    // pointer.
    NotFound,
    // No file of that name in the picture folder.
    PictureMissing,
    // The file is there but cannot be read or decoded as a picture.
    PictureUnreadable,
    // An argument outside what the operation accepts.
    BadRequest,
    // The bound window, or the window named, has no client area any more.
    WindowGone,
    // The windowing system refused a capture or an input event, or the
    // operation failed inside.
    BackendFailed,
    // A point of the bound window's client area where another window covers
    // it: a click there would reach that window.
    Covered,
    // A point outside the bound window's client area, or off every screen.
    OutsideWindow,
    // Something else than a regular file bears the picture's name (a folder,
    // a FIFO, a device): it is not opened.
    PictureNotAFile,
    // The picture file, or the picture it holds, is beyond the limits of
    // PictureDecoder.h.
    PictureTooLarge,
    // The picture is wider or taller than the area searched, so it can
    // never be found there.
    PictureLargerThanArea,
};

// The value of an operation that has nothing to give back but success.
struct Done {
    bool operator==(const Done&) const = default;
};

// A value, or the reason there is none.
template <class T>
class EngineResult {
public:
    EngineResult(T value) : m_outcome(std::move(value)) {}
    EngineResult(EngineFailure failure) : m_outcome(failure) {}

    bool Ok() const { return std::holds_alternative<T>(m_outcome); }
    explicit operator bool() const { return Ok(); }
    // Only on success.
    const T& Value() const { return std::get<T>(m_outcome); }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    // The reason, or nullopt on success.
    std::optional<EngineFailure> Failure() const {
        if (Ok()) {
            return std::nullopt;
        }
        return std::get<EngineFailure>(m_outcome);
    }

    friend bool operator==(const EngineResult& result, const T& value) {
        return result.Ok() && result.Value() == value;
    }

private:
    std::variant<T, EngineFailure> m_outcome;
};

using EngineStatus = EngineResult<Done>;

}  // namespace pxengine
