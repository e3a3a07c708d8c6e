#include "game/WebConsole.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "game/Completion.h"
#include "game/FileSystem.h"
#include "game/GameTexts.h"
#include "game/Parser.h"
#include "game/TypedLine.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// The status as the page's status bar shows it: the game's own labels,
// on one line.
std::string StatusText(const Player& player) {
    auto label = [](std::string_view text) {
        return std::string(text.substr(text.find_first_not_of(" \t\n")));
    };
    std::ostringstream status;
    status << label(texts::kHealthLabel) << player.health << "   " << label(texts::kWeaponLabel)
           << player.WeaponName();
    return status.str();
}

// The line that loads the save name, in the game's own command word.
std::string LoadLine(const std::string& name) {
    for (const Parser::Command& command : Parser::GetInstance().Commands()) {
        if (command.handler == &Parser::Load) {
            return std::string(command.word) + " " + name;
        }
    }
    return name;
}

}  // namespace

// The kinds of the page's answers to a read, by the letter that begins each
// (game/WebAnswers.js names the same letters for the page's side).
enum class WebConsole::Answer : char {
    kLine = 'L',       // a typed line
    kComplete = 'C',   // a line to complete (Tab)
    kSave = 'S',       // a save for the player to download
    kOpen = 'O',       // a save to load, named in the saves panel
    kTakeBack = 'U',   // take back the last line (undo)
    kPlayAgain = 'R',  // play again a line taken back (redo)
    kEnd = 'E',        // the end of input
};

// The page's side of the console; Module.quill* are set by the page (or a
// driver under node) before the game starts. (JavaScript: clang-format would
// break it.)
// clang-format off
// The status line printed before each prompt comes marked as such.
EM_JS(void, quill_show, (const char* text, int length, int error, int statusLine), {
    Module.quillShow(UTF8ToString(text, length), error != 0, statusLine != 0);
});

// The next answer from the page, as one text (game/WebAnswers.js): its
// kind's letter (Answer), then its line or name; none at the end of input.
// The text is the caller's to free.
EM_ASYNC_JS(char*, quill_read, (const char* prompt, int command), {
    const answer = await Module.quillRead(UTF8ToString(prompt), command != 0);
    return answer == null ? 0 : allocateUTF8(quillAnswerText(answer));
});

// The same answer when the page has one at hand, or an empty text when the
// game must wait for it; answering at once spares suspending the game, which
// costs most of the time of a command.
EM_JS(char*, quill_read_now, (const char* prompt, int command), {
    const answer = Module.quillReadNow ? Module.quillReadNow(UTF8ToString(prompt), command != 0) : null;
    return allocateUTF8(answer == null ? "" : quillAnswerText(answer));
});

EM_JS(void, quill_started, (), {
    Module.quillStarted();
});

EM_JS(void, quill_show_completion, (const char* addition, const char* candidates), {
    Module.quillCompleted(UTF8ToString(addition), UTF8ToString(candidates));
});

// What the page follows besides the text: the status, the room, the end of
// the story, and each save a Load reads, with its bytes as read (found
// through the descriptor, so that the path is the one the game opened).
EM_JS(void, quill_status, (const char* text), {
    if (Module.quillStatus) Module.quillStatus(UTF8ToString(text));
});

EM_JS(void, quill_room, (const char* name, int length), {
    if (Module.quillRoom) Module.quillRoom(UTF8ToString(name, length));
});

EM_JS(void, quill_story_ended, (const char* title), {
    if (Module.quillStoryEnded) Module.quillStoryEnded(UTF8ToString(title));
});

EM_JS(void, quill_load_opened, (int descriptor), {
    if (!Module.quillLoaded) return;
    var stream = FS.getStream(descriptor);
    var size = FS.stat(stream.path).size;
    var bytes = new Uint8Array(size);
    FS.read(stream, bytes, 0, size, 0);
    Module.quillLoaded(stream.path, bytes);
});

// A typed line, after its prompt, as the game takes it: the page's echo.
EM_JS(void, quill_typed, (const char* prompt, const char* line, int length), {
    if (Module.quillTyped) Module.quillTyped(UTF8ToString(prompt), UTF8ToString(line, length));
});

// The game took the page's wish to take back the last line (1) or to play
// again one taken back (0); what it did, it says in the transcript.
EM_JS(void, quill_asked, (int takeBack), {
    if (Module.quillAsked) Module.quillAsked(takeBack != 0 ? "undo" : "redo");
});

// A save the page asked for (to download), made at path.
EM_JS(void, quill_save_made, (const char* path), {
    Module.quillSaveMade(UTF8ToString(path));
});

EM_ASYNC_JS(void, quill_pause, (int milliseconds), {
    await Module.quillPause(milliseconds);
});

// The game is over: the page is told, and this game waits for ever; a new
// game is a new instance of the module.
EM_ASYNC_JS(void, quill_end, (int exitStatus), {
    Module.quillEnd(exitStatus);
    await new Promise(function() {});
});
// clang-format on

// Collects what the game prints and hands it to the page at each flush, so
// that a paragraph written in pieces reaches the page whole; then the page
// hears of what that text may have changed.
class WebConsole::PageBuffer : public std::streambuf {
public:
    PageBuffer(bool error, WebConsole& console) : error(error), console(console) {}

    // While muted, what the game prints is dropped.
    void Mute(bool on) {
        pending.clear();
        muted = on;
    }

    // What is printed from now until the next Send is the status line.
    void MarkStatusLine() {
        Send();
        statusLine = true;
    }

    void Send() {
        if (muted) {
            pending.clear();
        }
        if (!pending.empty()) {
            quill_show(pending.data(), static_cast<int>(pending.size()), error ? 1 : 0,
                       statusLine ? 1 : 0);
            pending.clear();
        }
        statusLine = false;
        console.ReportChanges();
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override {
        Send();
        return 0;
    }

private:
    bool error;
    bool muted = false;
    bool statusLine = false;
    WebConsole& console;
    std::string pending;
};

WebConsole::WebConsole()
    : outBuffer(std::make_unique<PageBuffer>(false, *this)),
      errBuffer(std::make_unique<PageBuffer>(true, *this)),
      out(outBuffer.get()),
      err(errBuffer.get()) {}

WebConsole::~WebConsole() = default;

void WebConsole::Started() {
    Flush();
    started = true;
    quill_started();
    ReportChanges();
}

// The status and the room, each time they are not what the page last heard;
// checked at every flush, so that each change the game prints (a blow in a
// fight) reaches the page with its text.
void WebConsole::ReportChanges() {
    if (!started) {
        return;
    }
    const Player& player = Player::GetInstance();
    std::string status = StatusText(player);
    if (status != reportedStatus) {
        reportedStatus = std::move(status);
        quill_status(reportedStatus.c_str());
    }
    std::string_view room = player.currentRoom ? player.currentRoom->name : std::string_view();
    if (!reportedRoom || room != *reportedRoom) {
        reportedRoom = std::string(room);
        quill_room(room.data(), static_cast<int>(room.size()));
    }
}

void WebConsole::LoadOpened(std::FILE* save) {
    quill_load_opened(fileno(save));
}

void WebConsole::ShowStatusLine(const std::string& line) {
    outBuffer->MarkStatusLine();
    out << line << std::endl;
}

// The page names the win by the ending's title, without the blanks and
// line ends that set it out in the transcript; empty when it has none.
void WebConsole::StoryEnded() {
    Flush();
    const std::optional<std::string>& title = World::GetInstance().story.ending.title;
    std::string_view shown = title ? std::string_view(*title) : std::string_view();
    constexpr std::string_view kBlanks = " \t\r\n";
    std::size_t first = shown.find_first_not_of(kBlanks);
    shown = first == std::string_view::npos
                ? std::string_view()
                : shown.substr(first, shown.find_last_not_of(kBlanks) - first + 1);
    quill_story_ended(std::string(shown).c_str());
}

void WebConsole::Flush() {
    outBuffer->Send();
    errBuffer->Send();
}

std::optional<std::string> WebConsole::ReadLine() {
    PromptAnswer answer = Read("", false);
    if (answer.kind == PromptAnswer::Kind::kEndOfInput) {
        return std::nullopt;
    }
    return std::move(answer.line);
}

PromptAnswer WebConsole::ReadCommandLine(const std::string& prompt) {
    // The page shows the prompt's last line beside its input; what comes
    // before belongs to the transcript.
    std::size_t lineEnd = prompt.rfind('\n');
    std::size_t promptStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    out << prompt.substr(0, promptStart);
    return Read(prompt.substr(promptStart), true);
}

PromptAnswer WebConsole::Read(const std::string& prompt, bool command) {
    Flush();
    asksQuestion = !command;
    for (;;) {
        char* answer = quill_read_now(prompt.c_str(), command ? 1 : 0);
        if (static_cast<Answer>(answer[0]) == Answer::kEnd) {
            std::free(answer);
            return PromptAnswer{};
        }
        if (answer[0] == '\0') {
            std::free(answer);
            answer = quill_read(prompt.c_str(), command ? 1 : 0);
        }
        if (answer == nullptr) {
            return PromptAnswer{};
        }
        std::string_view text(answer);
        auto kind = static_cast<Answer>(text.empty() ? '\0' : text.front());
        std::string line(text.empty() ? text : text.substr(1));
        std::free(answer);
        switch (kind) {
            case Answer::kSave:
                SaveForThePage();
                break;
            case Answer::kComplete:
                ShowCompletion(line, command);
                break;
            // A Load from the panel, a take-back and a play-again are for a
            // command prompt only; the page holds them till then.
            case Answer::kOpen:
                if (command) {
                    return Typed(prompt, LoadLine(line));
                }
                break;
            case Answer::kTakeBack:
            case Answer::kPlayAgain:
                if (command) {
                    return Asked(kind);
                }
                break;
            case Answer::kLine:
            default:
                return Typed(prompt, CleanTypedLine(std::move(line)));
        }
    }
}

PromptAnswer WebConsole::Asked(Answer wish) {
    bool takeBack = wish == Answer::kTakeBack;
    quill_asked(takeBack ? 1 : 0);
    return PromptAnswer::Asking(takeBack ? PromptAnswer::Kind::kTakeBack
                                         : PromptAnswer::Kind::kPlayAgain);
}

PromptAnswer WebConsole::Typed(const std::string& prompt, std::string line) {
    quill_typed(prompt.c_str(), line.data(), static_cast<int>(line.size()));
    if (!asksQuestion) {
        lastCommandLine = line;
    }
    return PromptAnswer::Of(std::move(line));
}

// Tab: the game's own completion, read from the room and the inventory and,
// for Save and Load, the saves in the working folder.
void WebConsole::ShowCompletion(const std::string& line, bool command) {
    std::string candidates;
    std::string addition;
    if (command) {
        Completion completion = CompleteLine(line, Player::GetInstance(), ".");
        for (const std::string& candidate : completion.candidates) {
            candidates += candidate;
            candidates += '\n';
        }
        if (!completion.candidates.empty()) {
            addition = CompletionText(completion, line);
        }
    }
    quill_show_completion(addition.c_str(), candidates.c_str());
}

// The game's own save, made where the page takes it from, with what the save
// prints kept out of the transcript.
void WebConsole::SaveForThePage() {
    static const std::string kPath = "/quill-download.xml";
    Flush();
    outBuffer->Mute(true);
    FileSystem::GetInstance().SaveGame(kPath);
    outBuffer->Mute(false);
    quill_save_made(kPath.c_str());
}

void WebConsole::Pause(int milliseconds) {
    Flush();
    quill_pause(milliseconds);
}

void WebConsole::End(int exitStatus) {
    Flush();
    quill_end(exitStatus);
    std::abort();
}
