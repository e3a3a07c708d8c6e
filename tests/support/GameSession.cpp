/*
 * Plays a game from test code on a scripted console. A session is started on a level first; Play
 * then queues lines and runs the main loop until it returns, while Save and Load call the
 * FileSystem singleton without the loop. All of them read their result from the session's one
 * console.
 */
#include "tests/support/GameSession.h"

#include "game/FileSystem.h"

#ifndef QUILL_SOURCE_DIR
#error "QUILL_SOURCE_DIR must name the repository folder"
#endif

std::string SourcePath(const std::string& relative) {
    return std::string(QUILL_SOURCE_DIR) + "/" + relative;
}

std::string FixturePath(const std::string& name) {
    return SourcePath("tests/fixtures/" + name);
}

// The header declares console before game, so it is built by the time game takes a reference to
// it.
GameSession::GameSession(std::vector<std::string> lines) : console(std::move(lines)) {}

bool GameSession::Start(const std::string& levelPath, bool keepOpening) {
    if (!game.Start(levelPath)) {
        return false;
    }
    // Cleared only after a successful start: PlayTranscript returns what a failed one printed.
    if (!keepOpening) {
        console.ClearOutput();
    }
    return true;
}

int GameSession::Run() {
    return game.Run();
}

std::string GameSession::Play(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        console.Type(line);
    }
    // The output is not cleared here, so a second Play also returns the first one's text.
    Run();
    return console.Output();
}

std::string GameSession::Save(const std::string& fileName) {
    console.ClearOutput();
    FileSystem::GetInstance().SaveGame(fileName);
    return console.Output();
}

std::string GameSession::Load(const std::string& fileName) {
    console.ClearOutput();
    FileSystem::GetInstance().LoadGame(fileName);
    return console.Output();
}

std::string PlayTranscript(const std::string& fixture, const std::vector<std::string>& lines) {
    GameSession session;
    if (!session.Start(FixturePath(fixture))) {
        return session.console.Output();
    }
    return session.Play(lines);
}
