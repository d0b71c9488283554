/*
 * Turns the advertising configuration text into ApiData and stops with a ContentError at an
 * unknown field or a wrong type. ParseApiData checks the root, then Reader goes down through each
 * platform block to its Admob object, building the dotted path that errors report. A field left
 * out keeps the value its struct starts with. For later picks the block that applies to the run.
 */
#include "services/api_data.h"

#include "engine/io/content_error.h"
#include "services/content_json.h"

namespace {
using nlohmann::json;

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Never returns, so code after a failed check can rely on the type it tested. An empty `where`
    // stands for the root.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(file_, 0, where.empty() ? problem : where + " " + problem);
    }

    // "AndroidInfor.Admob" and "IsUseFull" give "AndroidInfor.Admob.IsUseFull"; at the root the
    // key stands alone.
    static std::string Path(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

    // Every key of `object` is one of `known`, so a misspelt field is not quietly a default.
    void OnlyKnown(const json& object, std::initializer_list<std::string_view> known,
                   const std::string& where) const {
        // Without this check a text or a number in place of an object would pass as one with no
        // fields, since find on it reports nothing.
        if (!object.is_object()) Fail(where, "is not an object");
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) Fail(where.empty() ? "the file" : where, "has no field \"" + key + "\"");
        }
    }

    void Read(const json& object, const char* key, bool& out, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        // A null counts as present and fails here, as do 0 and "true".
        if (!it->is_boolean()) Fail(Path(where, key), "is not true or false");
        out = it->get<bool>();
    }

    void Read(const json& object, const char* key, std::string& out,
              const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_string()) Fail(Path(where, key), "is not a text");
        out = it->get<std::string>();
    }

    AdmobInfor ReadAdmob(const json& object, const std::string& where) const {
        // A new field needs its name here as well as a Read below, or files that use it are
        // refused.
        OnlyKnown(object,
                  {"AdmobAppId", "AdmobBannerId", "AdmobFullId", "AdmobVideoId", "IsUseBanner",
                   "IsUseFull", "IsUseVideo", "BannerSize", "BannerPosition"},
                  where);
        AdmobInfor infor;
        Read(object, "AdmobAppId", infor.AdmobAppId, where);
        Read(object, "AdmobBannerId", infor.AdmobBannerId, where);
        Read(object, "AdmobFullId", infor.AdmobFullId, where);
        Read(object, "AdmobVideoId", infor.AdmobVideoId, where);
        Read(object, "IsUseBanner", infor.IsUseBanner, where);
        Read(object, "IsUseFull", infor.IsUseFull, where);
        Read(object, "IsUseVideo", infor.IsUseVideo, where);
        Read(object, "BannerSize", infor.BannerSize, where);
        // A missing position counts as "Bottom", which assigns nothing and leaves the struct's own
        // starting value. The comparison is exact, so "top" is an error.
        std::string position = "Bottom";
        Read(object, "BannerPosition", position, where);
        if (position == "Top") {
            infor.BannerPosition = AdSdk::AdPosition::Top;
        } else if (position != "Bottom") {
            Fail(Path(where, "BannerPosition"),
                 "is \"" + position + "\", not \"Top\" or \"Bottom\"");
        }
        return infor;
    }

    // Takes no path because these blocks sit at the root, where the key is the whole path.
    void Read(const json& object, const char* key, AdsInfor& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        OnlyKnown(*it, {"Admob"}, key);
        if (auto admob = it->find("Admob"); admob != it->end())
            out.Admob = ReadAdmob(*admob, std::string(key) + ".Admob");
    }

private:
    // A reference, so a Reader must not outlive the file name it was given.
    const std::string& file_;
};
}  // namespace

const AdsInfor& ApiData::For(RunningPlatform platform) const {
    // Test mode wins over the platform. Otherwise everything but iOS, Other included, gets the
    // Android block. The result refers into this ApiData and lives no longer than it does.
    if (IsModeTest) return AdmobTestInfor;
    return platform == RunningPlatform::IPhonePlayer ? IosInfor : AndroidInfor;
}

ApiData ParseApiData(std::string_view text, const std::string& file) {
    const json doc = ParseContentJson(text, file);
    if (!doc.is_object()) throw ContentError(file, 0, "not a JSON object");
    const Reader reader(file);
    reader.OnlyKnown(doc, {"IsModeTest", "AndroidInfor", "IosInfor", "AdmobTestInfor"}, "");
    ApiData data;
    reader.Read(doc, "IsModeTest", data.IsModeTest, "");
    reader.Read(doc, "AndroidInfor", data.AndroidInfor);
    reader.Read(doc, "IosInfor", data.IosInfor);
    reader.Read(doc, "AdmobTestInfor", data.AdmobTestInfor);
    return data;
}

// Names are matched exactly, so "ios" gives Other.
RunningPlatform RunningPlatformNamed(std::string_view name) {
    if (name == "Android") return RunningPlatform::Android;
    if (name == "iOS") return RunningPlatform::IPhonePlayer;
    return RunningPlatform::Other;
}
