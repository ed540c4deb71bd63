// What the sound mixer and the dialogue timing ask of the game world: its
// mode, the report of a sound or dialogue that ended, the active language's
// directory, the presentations that lip-sync switches and the dialogue
// handler. The application implements it; tests pass a recording fake. The
// roots and the space directories come through aAppPaths.
#pragma once

#include <cstdint>
#include <string>

class aDialogHandler;

class aMediaHost {
public:
    virtual ~aMediaHost() = default;
    // 4 while a game jump (a load) is pending.
    virtual std::int32_t GetMode() = 0;
    // Runs the scene scripts: anything may have changed when it returns.
    virtual void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) = 0;
    // The directory name of the active language.
    virtual std::string GetLanDirNam() = 0;
    virtual bool ObjPreSho(std::int32_t objectId, std::int32_t presentation) = 0;
    virtual bool ObjPreHid(std::int32_t objectId, std::int32_t presentation) = 0;
    // Null while there is none.
    virtual aDialogHandler* GetDiaHan() = 0;
};

// The application's host; null when there is none: nothing is reported, the
// mode is 0 and the language directory empty. The application sets it when
// it is made and clears it before it goes.
aMediaHost* GetAppMediaHost();
void SetAppMediaHost(aMediaHost* host);
