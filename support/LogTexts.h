#pragma once

// Every text the tool writes into its logs, for the tool, the tools that read
// the logs and the tests. A line is one of these texts, or one of them with
// a number or a picture's file name after it.
namespace logtext {

// Run log: a run is started (the scan, the click run).
inline constexpr char kScanStarted[] = "开启自动识图";
inline constexpr char kClickStarted[] = "开启自动按键";
// Debug log: the first line, written as a worker starts and empties the file.
inline constexpr char kScanWorkerStarted[] = "开始自动识图按键";
inline constexpr char kClickWorkerStarted[] = "开始自动按键";

// A bind: run and debug log. Then in the debug log, each before a number,
// the window the engine reported, the window measured and its client area.
inline constexpr char kBindDone[] = "绑定窗口完毕";
inline constexpr char kWindowHandle[] = "窗口句柄：";
inline constexpr char kClientLeft[] = "窗口左上X坐标：";
inline constexpr char kClientTop[] = "窗口左上Y坐标：";
inline constexpr char kClientRight[] = "窗口右上X坐标：";
inline constexpr char kClientBottom[] = "窗口右上Y坐标：";

// A calibration, run log, each before a number: Y first, then X.
inline constexpr char kCalibratedY[] = "鼠标坐标： Y：";
inline constexpr char kCalibratedX[] = "鼠标坐标： X：";

// A hit while the debug box is ticked. Debug log: kPictureFound and the
// picture's file name. Run and debug log: the file name, kHitAt, x, kHitComma
// and y. Debug log: kScoreLabel and the share of compared pixels that
// matched, with two decimals.
inline constexpr char kPictureFound[] = "发现图:";
inline constexpr char kHitAt[] = "坐标：";
inline constexpr char kHitComma[] = "，";
inline constexpr char kScoreLabel[] = "相似度：";
// After the score, around the similarity the search asked for, when a
// picture's note set it (without a note the line is the score alone).
inline constexpr char kScoreSimilarityBefore[] = "（要求 ";
inline constexpr char kScoreSimilarityAfter[] = "）";

// A ticked picture with a problem, checked as a scan worker starts: its file
// name, kProblemSeparator and the problem.
inline constexpr char kProblemSeparator[] = "：";
inline constexpr char kPictureMissing[] = "找不到图片";
inline constexpr char kPictureUnreadable[] = "无法读取图片";
// Around the whole percentage of a plain picture's most frequent colour.
inline constexpr char kPlainPictureBefore[] = "图片";
inline constexpr char kPlainPictureAfter[] = "%为同一颜色，可能在纯色区域误判";

// The settings file, each before the file's name: it could not be read (the
// dialog then starts as it always starts), or it could not be written as the
// dialog closed.
inline constexpr char kSettingsUnusable[] = "设置文件无法读取或内容有误，已使用初始设置：";
inline constexpr char kSettingsNotSaved[] = "设置文件无法保存：";

// The stop key, run log at start. The setting names no key pixhound knows,
// before the setting's text (F8 stops then); the key cannot be taken, before
// the key's name: another program holds it, or the keyboard has no such key
// (only the 停止 button stops then).
inline constexpr char kStopKeyUnknown[] = "停止键设置无法识别，已使用 F8：";
inline constexpr char kStopKeyTaken[] =
    "停止键无法使用（已被其他程序占用或键盘上没有此键），只能用停止按钮：";

// Run log, at start under a Wayland session.
inline constexpr char kOnlyX11Programs[] =
    "Wayland 会话：只能绑定和点击 X11 程序（经 XWayland 运行的程序）";

// The settings file at start, run log, each before a key of the section
// "dialog": its value is not one the control can show (the control keeps its
// first state), or it is longer than the control holds (the control shows,
// and the close saves, the part it holds).
inline constexpr char kSettingUnusable[] = "设置项的值无法识别，已使用初始设置：";
inline constexpr char kSettingCut[] = "设置项的值无法完整显示，只保留了显示的部分：";

// The settings file as the dialog closed, before the file's name: another
// writer held its lock for longer than pixhound waits, and nothing was saved.
inline constexpr char kSettingsLocked[] = "设置文件被其他程序锁定，未保存：";

// A scan hit that was not clicked, after the picture's file name and
// kProblemSeparator, once until that picture is clicked again: another
// window covers the bound one there, or the place is off the bound window
// or off every screen.
inline constexpr char kHitCovered[] = "目标窗口在此处被遮挡，未点击";
inline constexpr char kHitOutsideWindow[] = "目标窗口在此处不在屏幕上，未点击";
// The click run's point while a window is bound, once until a click lands:
// outside the bound window's client area, or covered there by another
// window.
inline constexpr char kClickPointOutside[] = "坐标在绑定窗口之外，未点击";
inline constexpr char kClickPointCovered[] = "坐标处的绑定窗口被其他窗口遮挡，未点击";

// A bind, run log: kBoundWindow, the window's title (kUntitled for none), a
// blank and its client area's width kSizeTimes height; kNoWindowFound when
// the engine reported no window.
inline constexpr char kBoundWindow[] = "绑定窗口：";
inline constexpr char kUntitled[] = "（无标题）";
inline constexpr char kSizeTimes[] = "×";
inline constexpr char kNoWindowFound[] = "绑定窗口：没有找到窗口，识图只能用坐标开关的区域";
// A scan starts while no window is bound and a ticked slot searches the
// client area; run and debug log.
inline constexpr char kNoWindowBound[] = "没有绑定窗口：未开坐标开关的图无处可找，请先绑定窗口";
// The bound window closed during a scan run; run and debug log, once.
inline constexpr char kBoundWindowGone[] = "绑定的窗口已关闭，请重新绑定窗口";

// More problems of a ticked picture, told as the others above: something
// else than a regular file bears its name (a folder, a FIFO, a device); the
// file or the picture is beyond the size pixhound reads; the picture is
// wider or taller than the area searched.
inline constexpr char kPictureNotAFile[] = "无法读取图片（不是普通文件）";
inline constexpr char kPictureTooLarge[] = "图片太大";
inline constexpr char kPictureLargerThanArea[] = "图片比识图区域大";

// A ticked picture's note, checked as a scan worker starts; run and debug
// log: the note's file name, kProblemSeparator, kNoteUnreadable (it cannot
// be read, or is no note) or kNoteStale (it was written for another picture,
// one cut before this one), kNoteFallbackBefore, the similarity searched with
// instead, kNoteFallbackAfter and why in the note reader's words.
inline constexpr char kNoteUnreadable[] = "图片说明无法读取";
inline constexpr char kNoteStale[] = "图片说明属于另一张图片";
inline constexpr char kNoteFallbackBefore[] = "，本次按相似度 ";
inline constexpr char kNoteFallbackAfter[] = " 识图：";
// More than one separate place of the area a ticked picture is searched in
// reaches its similarity, checked as a scan worker starts; run and debug
// log: the picture's file name, kProblemSeparator, kLookAlikesBefore, how
// many places, kLookAlikesUnit, kLookAlikesOrMore where the count stopped
// at its limit, and kLookAlikesAfter.
inline constexpr char kLookAlikesBefore[] = "窗口中有 ";
inline constexpr char kLookAlikesUnit[] = " 处";
inline constexpr char kLookAlikesOrMore[] = "以上";
inline constexpr char kLookAlikesAfter[] =
    "相似位置，可能点错；请用 pixhound-grab 重新截图或设置坐标开关";

// Log box and stderr, once for each log file that cannot be written (until
// it can be again), before the file's name and why in the system's words.
inline constexpr char kLogFileNotWritten[] = "日志文件无法写入，其日志行将丢失：";

}  // namespace logtext
