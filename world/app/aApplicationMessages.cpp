// Messages in the player's language from ames.ini, into the two message
// lines that the message boxes and the disc request show.
#include <string>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/MesFormat.h"
#include "world/app/MultiLanMes.h"
#include "world/app/aApplication.h"

namespace {

// Found leaves the switch and yields an empty text, though GetMultiLanMes asks only about the
// other outcomes. The texts are literals, so the pointer stays valid after the return.
const char* FailureText(multilanmes::Outcome outcome) {
    using multilanmes::Outcome;
    switch (outcome) {
        case Outcome::KeyMissing: return "aApplication::GetMultiLanMes -> Can not find Message -> ";
        case Outcome::LineTooLong: return "aApplication::GetMultiLanMes -> Can not find Message -> Line too long -> ";
        case Outcome::WrongLine: return "aApplication::GetMultiLanMes -> Can not find Message -> Wrong Line -> ";
        case Outcome::Language: return "aApplication::GetMultiLanMes -> Can not find Message -> Language -> ";
        case Outcome::WrongFormat: return "aApplication::GetMultiLanMes -> Can not find Message -> Wrong Line format-> ";
        case Outcome::Found: break;
    }
    return "";
}

}  // namespace

// Both lines are cleared first, so that a failure leaves them empty instead of showing the
// previous message. The file is read again on each call, so a change of language takes effect with
// the next message.
bool aApplication::GetMultiLanMes(const char* key) {
    mesLine1_.clear();
    mesLine2_.clear();
    const std::string path = GetInstallPath() + "ames.ini";
    const auto text = plat::Files().ReadAll(path);
    if (!text) {
        ErrorLog.ErrorString(0, "aApplication::GetMultiLanMes -> Can not open file -> ", path.c_str());
        return false;
    }
    // A null key is searched for as an empty one, which also keeps the log call below from getting
    // a null text.
    const char* want = key ? key : "";
    multilanmes::Message message;
    const multilanmes::Outcome outcome = multilanmes::Find(*text, want, GetLanNam(), message);
    if (outcome != multilanmes::Outcome::Found) {
        ErrorLog.ErrorString(0, FailureText(outcome), want);
        // A key that is not there is no failure to the caller: it shows two
        // empty lines.
        return outcome == multilanmes::Outcome::KeyMissing;
    }
    mesLine1_ = std::move(message.line1);
    mesLine2_ = std::move(message.line2);
    return true;
}

// The second line found is the format for the value. It is kept in mesFormat_ because the result
// replaces mesLine2_. The formatting also runs after a failed lookup, then on an empty format, and
// the lookup's result is returned unchanged.
bool aApplication::GetMultiLanMesInt(const char* key, std::int32_t value) {
    const bool found = GetMultiLanMes(key);
    mesFormat_ = mesLine2_;
    mesLine2_ = mesformat::FormatInt(mesFormat_, value);
    // Logged on success too, with the value in the place of the error code and the format as it
    // was before the value went in.
    ErrorLog.Error(value, mesFormat_.c_str());
    return found;
}

// Works like GetMultiLanMesInt with a text for the value, but logs nothing of its own.
bool aApplication::GetMultiLanMesStr(const char* key, const char* text) {
    const bool found = GetMultiLanMes(key);
    mesFormat_ = mesLine2_;
    mesLine2_ = mesformat::FormatStr(mesFormat_, text);
    return found;
}
