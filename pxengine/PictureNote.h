#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pxengine/Image.h"
#include "pxengine/ScanRule.h"

namespace pxengine {

// A picture's note: a small text file beside a reference picture that holds
// the similarity the scan asks of that picture, chosen by pixhound-grab so
// that the look-alikes it saw fall below it, and names the picture it
// belongs to by its size and a checksum of its pixels, so that a note left
// from an earlier cut is known as stale. The user may edit it by hand.
//
// The note of `DIR/图1.bmp` is `DIR/图1.bmp.txt` (PictureNotePath). Its form:
// UTF-8 text, one `name = value` a line, in any order; lines that begin with
// `#` and blank lines are ignored; spaces around names and values, CR LF line
// ends and a leading byte-order mark are too. Exactly these three lines:
//
//   # anything, for the reader
//   size = 40 x 16           the picture's width and height in pixels
//   checksum = 1A2B3C4D      PictureChecksum of its pixels, 8 hex digits
//   similarity = 0.96        the share in (0, 1], a decimal number
//
// How the scan uses it: ReadPictureNote(PictureNotePath(picturePath),
// picture) with the picture as the engine read it gives the similarity to
// search with, kScanSimilarity when there is no note, and says what is wrong
// with a note that cannot be used.
struct PictureNote {
    int widthPx = 0;
    int heightPx = 0;
    std::uint32_t checksum = 0;
    double similarity = kScanSimilarity;

    bool operator==(const PictureNote&) const = default;
};

// The CRC-32 of the picture's pixels in row order, three bytes each (blue,
// green, red), a fourth (0 transparent, 255 not) when the picture carries
// transparency: the same for a picture and the file it was saved to.
std::uint32_t PictureChecksum(const Image& picture);

// The note that names `picture` and holds `similarity`.
PictureNote NoteFor(const Image& picture, double similarity);

// Where the note of the picture at `picturePath` (UTF-8) lies: beside it,
// its name with ".txt" added.
std::string PictureNotePath(std::string_view picturePath);

// The note as text: `comments` as `#` lines first (say what the note is
// for and what was seen), then its three lines; the similarity with as few
// decimals as it needs.
std::string PictureNoteText(const PictureNote& note, const std::vector<std::string>& comments);

// The note in `text`, or nullopt with `problem` saying what is wrong and on
// which line, e.g. "line 4: similarity wants a number in (0, 1], not \"9\"".
std::optional<PictureNote> ParsePictureNote(std::string_view text, std::string& problem);

enum class NoteStatus {
    None,        // no note: the picture has none
    Usable,      // read, and written for this picture
    Unreadable,  // it cannot be opened or read, or is not a note
    Stale,       // a note, but of another picture than this one
};

struct NoteReading {
    NoteStatus status = NoteStatus::None;
    // What to search the picture with: the note's similarity when it is
    // usable, kScanSimilarity otherwise.
    double similarity = kScanSimilarity;
    // For an unreadable or stale note, why, in a few words.
    std::string problem;
};

// Reads the note at `notePath` (UTF-8) for `picture`, as the engine read it.
NoteReading ReadPictureNote(std::string_view notePath, const Image& picture);

// Writes PictureNoteText to `notePath` whole or not at all (WriteFileWhole);
// false with `error` saying why.
bool WritePictureNote(const std::string& notePath, const PictureNote& note,
                      const std::vector<std::string>& comments, std::string& error);

}  // namespace pxengine
