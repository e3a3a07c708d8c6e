# The game's code that every edition shares, listed by layer from the bottom
# (tools/check-layers.sh): a new source file is added here by hand.
set(QUILL_CORE_SOURCES
    files/AtomicFile.cpp
    files/FirstBytes.cpp
    files/RegularFile.cpp

    world/Arsenal.cpp
    world/EndTagScan.cpp
    world/Enemy.cpp
    world/FightRules.cpp
    world/FileLimit.cpp
    world/FormatSuggestion.cpp
    world/HackRules.cpp
    world/HealingRules.cpp
    world/Integer.cpp
    world/LevelCheck.cpp
    world/LevelDiagnostics.cpp
    world/LevelFormat.cpp
    world/LevelReader.cpp
    world/LevelSource.cpp
    world/MapLayout.cpp
    world/Object.cpp
    world/Player.cpp
    world/Quest.cpp
    world/Story.cpp
    world/DefaultStory.cpp
    world/StoryReader.cpp
    world/Room.cpp
    world/RoomItems.cpp
    world/RoomRobots.cpp
    world/StationMap.cpp
    world/TextEncoding.cpp
    world/World.cpp
    world/XmlFile.cpp

    game/CheckForHostiles.cpp
    game/Checkpoint.cpp
    game/CommandHistory.cpp
    game/CommandLine.cpp
    game/Completion.cpp
    game/Console.cpp
    game/FileSystem.cpp
    game/MapData.cpp
    game/Game.cpp
    game/Journal.cpp
    game/Parser.cpp
    game/StandardConsole.cpp
    game/Stations.cpp
    game/Suggestions.cpp
    game/TranscriptConsole.cpp
    game/TypedLine.cpp
    game/VisibleText.cpp

    commands/activate.cpp
    commands/combat.cpp
    commands/examine.cpp
    commands/hacking.cpp
    commands/inventory.cpp
    commands/movement.cpp
    commands/talk.cpp
    commands/use.cpp

    persistence/CarriedSurplus.cpp
    persistence/FirstElement.cpp
    persistence/SaveCommands.cpp
    persistence/SavePrinter.cpp
    persistence/SaveFile.cpp)

# The scripted console and FreshGame end a game by throwing: the tests, the
# tools, the benchmarks and the fuzzers use them. The web edition builds
# without exceptions and leaves them out.
set(QUILL_SCRIPTED_SOURCES
    game/FreshGame.cpp
    game/ScriptedConsole.cpp)

# The warnings every target of the project builds with: each one links
# quill_warnings (quill_require_warnings checks that none was left out).
add_library(quill_warnings INTERFACE)
target_compile_options(quill_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                 $<$<BOOL:${QUILL_WERROR}>:-Werror>)

# Fails the configuration when a target built from our sources, in the folder
# or below it, does not link quill_warnings.
function(quill_require_warnings folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            get_target_property(linked ${target} LINK_LIBRARIES)
            if(NOT quill_warnings IN_LIST linked)
                message(FATAL_ERROR "target ${target} does not link quill_warnings")
            endif()
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        quill_require_warnings(${subfolder})
    endforeach()
endfunction()
