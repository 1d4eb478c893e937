#include "tools/pixhound-target/TargetOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <random>

namespace {

constexpr char kDescription[] =
    "Shows pictures at known places on a textured background and records every\n"
    "click it receives, one line each, flushed at once. Lines (coordinates in\n"
    "pixels; window = the window's client area, screen = the whole screen):\n"
    "  picture index=N x=X y=Y width=W height=H file=PATH  (at start, window coordinates)\n"
    "  shown window=ID screen=X,Y width=W height=H           (once on screen)\n"
    "  click ms=T time=S button=left|right|middle window=X,Y screen=X,Y picture=N|none\n"
    "  moved index=N x=X y=Y                               (with --move-on-click)\n"
    "ms counts from the start of the program; time is the window system's own\n"
    "time of the event in ms (on X11 the server time, which other clients of the\n"
    "server can read too, to tell what came before and after their own input).";

std::optional<QPoint> ParsePoint(const QString& text) {
    static const QRegularExpression pattern("^(-?\\d+),(-?\\d+)$");
    const auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

std::optional<QSize> ParseSize(const QString& text) {
    static const QRegularExpression pattern("^(\\d+)x(\\d+)$");
    const auto match = pattern.match(text);
    if (!match.hasMatch() || match.captured(1).toInt() <= 0 || match.captured(2).toInt() <= 0) {
        return std::nullopt;
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace

std::optional<TargetOptions> ParseTargetOptions(const QStringList& arguments, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    parser.addHelpOption();
    const QCommandLineOption size("size", "Window client size (default 640x480).", "WxH");
    const QCommandLineOption position("position", "Window position on the screen.", "X,Y");
    const QCommandLineOption record(
        "record", "Write the record to FILE (replacing it) instead of stdout.", "FILE");
    const QCommandLineOption moveOnClick("move-on-click",
                                         "Move a picture to a new random place once clicked.");
    const QCommandLineOption seed("seed", "Seed of the random places (default: random).", "N");
    parser.addOptions({size, position, record, moveOnClick, seed});
    parser.addPositionalArgument("PICTURE[@X,Y]",
                                 "A picture file, at X,Y of the window or at a random place.");
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet("help")) {
        parser.showHelp(0);
    }

    TargetOptions options;
    if (parser.isSet(size)) {
        auto parsed = ParseSize(parser.value(size));
        if (!parsed) {
            error = "--size wants WxH, got " + parser.value(size);
            return std::nullopt;
        }
        options.windowSize = *parsed;
    }
    if (parser.isSet(position)) {
        options.windowPosition = ParsePoint(parser.value(position));
        if (!options.windowPosition) {
            error = "--position wants X,Y, got " + parser.value(position);
            return std::nullopt;
        }
    }
    options.recordFile = parser.value(record);
    options.moveOnClick = parser.isSet(moveOnClick);
    if (parser.isSet(seed)) {
        bool ok = false;
        options.seed = parser.value(seed).toUInt(&ok);
        if (!ok) {
            error = "--seed wants a number, got " + parser.value(seed);
            return std::nullopt;
        }
    } else {
        options.seed = std::random_device{}();
    }
    for (const QString& argument : parser.positionalArguments()) {
        const qsizetype at = argument.lastIndexOf('@');
        std::optional<QPoint> place = at >= 0 ? ParsePoint(argument.mid(at + 1)) : std::nullopt;
        if (place) {
            options.pictures.push_back({argument.left(at), place});
        } else {
            options.pictures.push_back({argument, std::nullopt});
        }
    }
    return options;
}
