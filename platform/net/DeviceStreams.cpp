/*
 * Opens liblsl with dlopen when it is first needed and wraps its C functions in resolver, inlet
 * and outlet objects. Load fills one table of function pointers, and the objects made from it
 * share that table, which keeps the library open while they live. A resolver's results carry the
 * library handle that OpenInlet needs, while CreateOutlet builds its own from plain fields. Error
 * codes from pulls, pushes and time corrections become exceptions. Without a usable library the
 * factories return null, and the clock and version read 0.
 */
#include "platform/net/DeviceStreams.h"

#include <dlfcn.h>

#include <vector>

#include "platform/object/Log.h"

namespace wbn::platform {

// Our declarations of the documented liblsl C functions that the game uses. The library's
// objects are opaque pointers; error codes come back through an int32 out-parameter.
namespace lsl {
using streaminfo = void*;
using inlet = void*;
using outlet = void*;
using resolver = void*;
constexpr std::int32_t kNoError = 0;
// Check lets this one pass: running out of time is an ordinary outcome of a pull.
constexpr std::int32_t kTimeoutError = -1;
constexpr std::int32_t kLostError = -2;
}  // namespace lsl

// Table of the library's functions and owner of its dlopen handle. Load hands it out only when
// every pointer but last_error is bound, so the wrappers call the others without a null test. The
// signatures are not checked at run time and must match the C library's own.
struct LslDeviceStreams::Api {
    void* library = nullptr;

    std::int32_t (*library_version)() = nullptr;
    double (*local_clock)() = nullptr;
    lsl::resolver (*create_continuous_resolver)(double) = nullptr;
    std::int32_t (*resolver_results)(lsl::resolver, lsl::streaminfo*, std::uint32_t) = nullptr;
    void (*destroy_continuous_resolver)(lsl::resolver) = nullptr;
    const char* (*get_name)(lsl::streaminfo) = nullptr;
    const char* (*get_type)(lsl::streaminfo) = nullptr;
    const char* (*get_source_id)(lsl::streaminfo) = nullptr;
    const char* (*get_uid)(lsl::streaminfo) = nullptr;
    std::int32_t (*get_channel_count)(lsl::streaminfo) = nullptr;
    std::int32_t (*get_channel_format)(lsl::streaminfo) = nullptr;
    double (*get_nominal_srate)(lsl::streaminfo) = nullptr;
    lsl::streaminfo (*create_streaminfo)(const char*, const char*, std::int32_t, double, std::int32_t,
                                         const char*) = nullptr;
    void (*destroy_streaminfo)(lsl::streaminfo) = nullptr;
    lsl::inlet (*create_inlet)(lsl::streaminfo, std::int32_t, std::int32_t, std::int32_t) = nullptr;
    void (*destroy_inlet)(lsl::inlet) = nullptr;
    void (*close_stream)(lsl::inlet) = nullptr;
    double (*time_correction)(lsl::inlet, double, std::int32_t*) = nullptr;
    // The two lengths are the room in the value buffer and in the timestamp buffer; the result
    // counts values, not samples.
    unsigned long (*pull_chunk_f)(lsl::inlet, float*, double*, unsigned long, unsigned long, double,
                                  std::int32_t*) = nullptr;
    unsigned long (*pull_chunk_d)(lsl::inlet, double*, double*, unsigned long, unsigned long, double,
                                  std::int32_t*) = nullptr;
    unsigned long (*pull_chunk_i)(lsl::inlet, std::int32_t*, double*, unsigned long, unsigned long, double,
                                  std::int32_t*) = nullptr;
    unsigned long (*pull_chunk_s)(lsl::inlet, std::int16_t*, double*, unsigned long, unsigned long, double,
                                  std::int32_t*) = nullptr;
    unsigned long (*pull_chunk_c)(lsl::inlet, char*, double*, unsigned long, unsigned long, double,
                                  std::int32_t*) = nullptr;
    unsigned long (*pull_chunk_str)(lsl::inlet, char**, double*, unsigned long, unsigned long, double,
                                    std::int32_t*) = nullptr;
    // Frees a string that pull_chunk_str handed out; the caller owns each of them.
    void (*destroy_string)(char*) = nullptr;
    lsl::outlet (*create_outlet)(lsl::streaminfo, std::int32_t, std::int32_t) = nullptr;
    void (*destroy_outlet)(lsl::outlet) = nullptr;
    std::int32_t (*push_sample_ftp)(lsl::outlet, const float*, double, std::int32_t) = nullptr;
    std::int32_t (*push_sample_dtp)(lsl::outlet, const double*, double, std::int32_t) = nullptr;
    std::int32_t (*push_sample_itp)(lsl::outlet, const std::int32_t*, double, std::int32_t) = nullptr;
    std::int32_t (*push_sample_stp)(lsl::outlet, const std::int16_t*, double, std::int32_t) = nullptr;
    std::int32_t (*push_sample_ctp)(lsl::outlet, const char*, double, std::int32_t) = nullptr;
    std::int32_t (*push_sample_strtp)(lsl::outlet, const char**, double, std::int32_t) = nullptr;
    const char* (*last_error)() = nullptr;  // newer versions only

    // Runs when the last holder lets go, and also when Load gives up on a library that lacks a
    // function.
    ~Api() {
        if (library) dlclose(library);
    }

    // The library's message for the last error, or a general one.
    std::string Message(const char* fallback) const {
        // The pointer may be null, as this function is optional, and an empty message counts as
        // none.
        if (last_error)
            if (const char* m = last_error(); m && *m) return m;
        return fallback;
    }
    // Turns an error code into an exception. A lost stream gets its own type, so that callers can
    // tell it from other failures; any other code ends up in the text, so -3 adds " (-3)".
    void Check(std::int32_t ec) const {
        if (ec == lsl::kNoError || ec == lsl::kTimeoutError) return;
        if (ec == lsl::kLostError) throw StreamLostError(Message("the stream has been lost"));
        throw std::runtime_error(Message("the device-stream library reported an error") + " (" + std::to_string(ec) +
                                 ")");
    }
};

namespace {

using Api = LslDeviceStreams::Api;

// Building a std::string from a null pointer is undefined, so null becomes empty text.
std::string Text(const char* s) { return s ? s : ""; }

// Copies the fields out and takes ownership of `raw`: the caller must not destroy it afterwards.
StreamInfo Describe(const std::shared_ptr<Api>& api, lsl::streaminfo raw) {
    StreamInfo info;
    info.name = Text(api->get_name(raw));
    info.type = Text(api->get_type(raw));
    info.sourceId = Text(api->get_source_id(raw));
    info.uid = Text(api->get_uid(raw));
    info.channelCount = api->get_channel_count(raw);
    std::int32_t f = api->get_channel_format(raw);
    // Only 0 to 7 are cast to the enum; a number outside that range, such as 9, becomes Undefined.
    info.format = f >= 0 && f <= 7 ? static_cast<ChannelFormat>(f) : ChannelFormat::Undefined;
    info.nominalRate = api->get_nominal_srate(raw);
    // The deleter holds the table too, so the library stays open as long as a copy of this
    // StreamInfo keeps the handle, even after its resolver is gone.
    info.handle = std::shared_ptr<void>(raw, [api](void* p) { api->destroy_streaminfo(p); });
    return info;
}

class LslResolver : public ContinuousResolver {
public:
    LslResolver(std::shared_ptr<Api> api, lsl::resolver r) : api_(std::move(api)), r_(r) {}
    // A destructor's body runs before its members are released, so api_ still holds the library
    // open for this call. The inlet and outlet rely on the same order.
    ~LslResolver() override { api_->destroy_continuous_resolver(r_); }
    std::vector<StreamInfo> Results() override {
        // One call reports at most 256 streams. The slots start as null, so one left unfilled is
        // skipped below.
        std::vector<lsl::streaminfo> raw(256, nullptr);
        std::int32_t n = api_->resolver_results(r_, raw.data(), static_cast<std::uint32_t>(raw.size()));
        std::vector<StreamInfo> out;
        // A negative count, which is how the library reports an error here, gives an empty list.
        for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(raw.size()); ++i)
            if (raw[static_cast<size_t>(i)]) out.push_back(Describe(api_, raw[static_cast<size_t>(i)]));
        return out;
    }

private:
    std::shared_ptr<Api> api_;
    lsl::resolver r_;
};

// Owns one library inlet. The numeric overloads differ only in the C function they hand to Pull;
// strings need their own path because the library allocates them.
class LslInlet : public StreamInlet {
public:
    LslInlet(std::shared_ptr<Api> api, lsl::inlet in, const StreamInfo& info) : api_(std::move(api)), in_(in) {
        // The copy shares the stream's handle, so the handle lives at least as long as the inlet.
        info_ = info;
    }
    ~LslInlet() override { api_->destroy_inlet(in_); }

    int PullChunk(float* data, double* ts, int max, double timeout) override {
        return Pull(api_->pull_chunk_f, data, ts, max, timeout);
    }
    int PullChunk(double* data, double* ts, int max, double timeout) override {
        return Pull(api_->pull_chunk_d, data, ts, max, timeout);
    }
    int PullChunk(std::int32_t* data, double* ts, int max, double timeout) override {
        return Pull(api_->pull_chunk_i, data, ts, max, timeout);
    }
    int PullChunk(std::int16_t* data, double* ts, int max, double timeout) override {
        return Pull(api_->pull_chunk_s, data, ts, max, timeout);
    }
    int PullChunk(char* data, double* ts, int max, double timeout) override {
        return Pull(api_->pull_chunk_c, data, ts, max, timeout);
    }
    int PullChunk(std::string* data, double* ts, int max, double timeout) override {
        // Nothing to read into or from. The channel test also keeps the division at the end from
        // dividing by zero.
        if (closed_ || max <= 0 || info_.channelCount <= 0) return 0;
        // One pointer per value: 10 samples of 3 channels need 30. The caller's `data` must have
        // room for as many strings, and `ts` for 10 timestamps.
        std::vector<char*> raw(static_cast<size_t>(max) * static_cast<size_t>(info_.channelCount), nullptr);
        std::int32_t ec = 0;
        unsigned long n = api_->pull_chunk_str(in_, raw.data(), ts, raw.size(), static_cast<unsigned long>(max),
                                               timeout, &ec);
        // Each string is copied and given back before Check runs, because an exception there would
        // leave the rest unfreed.
        for (unsigned long i = 0; i < n && i < raw.size(); ++i) {
            data[i] = Text(raw[i]);
            if (raw[i]) api_->destroy_string(raw[i]);
        }
        api_->Check(ec);
        // From values to samples: 30 strings over 3 channels are 10 samples.
        return static_cast<int>(n / static_cast<unsigned long>(info_.channelCount));
    }
    double TimeCorrection(double timeout) override {
        std::int32_t ec = 0;
        double c = api_->time_correction(in_, timeout, &ec);
        api_->Check(ec);
        return c;
    }
    std::optional<double> TimeCorrectionIfKnown() override {
        std::int32_t ec = 0;
        // A timeout of 0 means the call does not wait for a measurement.
        double c = api_->time_correction(in_, 0.0, &ec);
        // Has to come before Check, which ignores timeouts; otherwise a value that is not known
        // yet would be returned as a real one.
        if (ec == lsl::kTimeoutError) return std::nullopt;
        api_->Check(ec);
        return c;
    }
    // Ends the data flow but keeps the inlet object, which the destructor still destroys. Later
    // pulls return 0 without calling the library, and a second close does nothing.
    void CloseStream() override {
        if (closed_) return;
        closed_ = true;
        api_->close_stream(in_);
    }

private:
    // Common path of the numeric pulls. `data` must hold max times channelCount values and `ts`
    // max timestamps. With 4 channels and a max of 32 the library gets room for 128 values; if it
    // returns 40, the result is 10 samples. A timeout is no error, so the result may be 0.
    template <typename T, typename Fn>
    int Pull(Fn fn, T* data, double* ts, int max, double timeout) {
        if (closed_ || max <= 0 || info_.channelCount <= 0) return 0;
        std::int32_t ec = 0;
        // The library counts values, not samples.
        unsigned long values = fn(in_, data, ts, static_cast<unsigned long>(max) * info_.channelCount,
                                  static_cast<unsigned long>(max), timeout, &ec);
        api_->Check(ec);
        return static_cast<int>(values / static_cast<unsigned long>(info_.channelCount));
    }
    std::shared_ptr<Api> api_;
    lsl::inlet in_;
    bool closed_ = false;
};

// Owns one library outlet. Each overload reads channelCount values from `v`, so the caller's array
// must be at least that long.
class LslOutlet : public StreamOutlet {
public:
    LslOutlet(std::shared_ptr<Api> api, lsl::outlet out, const StreamInfo& info) : api_(std::move(api)), out_(out) {
        info_ = info;
    }
    ~LslOutlet() override { api_->destroy_outlet(out_); }
    // The timestamp 0.0 lets the library stamp the sample with its current clock, and the 1 sends
    // it at once instead of holding it back to fill a chunk. The other overloads do the same.
    void PushSample(const float* v) override { api_->Check(api_->push_sample_ftp(out_, v, 0.0, 1)); }
    void PushSample(const double* v) override { api_->Check(api_->push_sample_dtp(out_, v, 0.0, 1)); }
    void PushSample(const std::int32_t* v) override { api_->Check(api_->push_sample_itp(out_, v, 0.0, 1)); }
    void PushSample(const std::int16_t* v) override { api_->Check(api_->push_sample_stp(out_, v, 0.0, 1)); }
    void PushSample(const char* v) override { api_->Check(api_->push_sample_ctp(out_, v, 0.0, 1)); }
    void PushSample(const std::string* v) override {
        std::vector<const char*> raw;
        // These pointers borrow the caller's strings and are used only during the call below. The
        // C function reads up to the first NUL, so text after one inside a string is not sent.
        for (int i = 0; i < info_.channelCount; ++i) raw.push_back(v[i].c_str());
        api_->Check(api_->push_sample_strtp(out_, raw.data(), 0.0, 1));
    }

private:
    std::shared_ptr<Api> api_;
    lsl::outlet out_;
};

// Built on first use, so other static objects may ask for it during start-up. Making the default
// does not open the library yet; that waits for Load.
std::shared_ptr<DeviceStreams>& CurrentSlot() {
    static std::shared_ptr<DeviceStreams> streams = std::make_shared<LslDeviceStreams>();
    return streams;
}

}  // namespace

// The reference shares no ownership: after a SetCurrent it stays valid only while somebody keeps
// the old pointer.
DeviceStreams& DeviceStreams::Current() { return *CurrentSlot(); }

// Returns the previous streams so that a caller can put them back later. Null installs a new
// LslDeviceStreams, which makes its own attempt to open the library.
std::shared_ptr<DeviceStreams> DeviceStreams::SetCurrent(std::shared_ptr<DeviceStreams> streams) {
    auto old = CurrentSlot();
    CurrentSlot() = streams ? std::move(streams) : std::make_shared<LslDeviceStreams>();
    return old;
}

const std::vector<std::string>& LslDeviceStreams::DefaultLibraryNames() {
    // Tried in this order; the first that opens is used.
    static const std::vector<std::string> names = {"liblsl.so", "liblsl.so.2", "liblsl.so.1", "liblsl64.so"};
    return names;
}

LslDeviceStreams::LslDeviceStreams(std::vector<std::string> libraryNames) : names_(std::move(libraryNames)) {}
LslDeviceStreams::~LslDeviceStreams() = default;

// Makes one attempt per object and remembers the outcome. After a failure later calls return false
// at once, without another search or warning, so a library installed meanwhile is not noticed by
// this object.
bool LslDeviceStreams::Load() {
    if (tried_) return api_ != nullptr;
    tried_ = true;
    void* lib = nullptr;
    // Stays as the reason when the list of names is empty.
    std::string lastError = "no library name to try";
    for (auto& name : names_) {
        // RTLD_NOW resolves the library's own symbols here, so one with unmet needs fails now and
        // not in a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded
        // afterwards.
        lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (lib) break;
        // dlerror describes the latest failure and clears it, so it is read right after the
        // dlopen. When all names fail, the reason given is that of the last one.
        const char* e = dlerror();
        lastError = e ? e : name + " not found";
    }
    if (!lib) {
        reason_ = "liblsl is not installed (" + lastError + ")";
    } else {
        auto api = std::make_shared<Api>();
        // From here on the table owns the library, and dropping the table closes it.
        api->library = lib;
        std::string missing;
        // Looks a symbol up and casts it to the type of the field it fills. Only the first missing
        // name is kept for the message. A new required function needs both a field in Api and a
        // line below.
        auto bind = [&](auto& fn, const char* symbol) {
            void* p = dlsym(lib, symbol);
            if (!p && missing.empty()) missing = symbol;
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(p);
        };
        bind(api->library_version, "lsl_library_version");
        bind(api->local_clock, "lsl_local_clock");
        bind(api->create_continuous_resolver, "lsl_create_continuous_resolver");
        bind(api->resolver_results, "lsl_resolver_results");
        bind(api->destroy_continuous_resolver, "lsl_destroy_continuous_resolver");
        bind(api->get_name, "lsl_get_name");
        bind(api->get_type, "lsl_get_type");
        bind(api->get_source_id, "lsl_get_source_id");
        bind(api->get_uid, "lsl_get_uid");
        bind(api->get_channel_count, "lsl_get_channel_count");
        bind(api->get_channel_format, "lsl_get_channel_format");
        bind(api->get_nominal_srate, "lsl_get_nominal_srate");
        bind(api->create_streaminfo, "lsl_create_streaminfo");
        bind(api->destroy_streaminfo, "lsl_destroy_streaminfo");
        bind(api->create_inlet, "lsl_create_inlet");
        bind(api->destroy_inlet, "lsl_destroy_inlet");
        bind(api->close_stream, "lsl_close_stream");
        bind(api->time_correction, "lsl_time_correction");
        bind(api->pull_chunk_f, "lsl_pull_chunk_f");
        bind(api->pull_chunk_d, "lsl_pull_chunk_d");
        bind(api->pull_chunk_i, "lsl_pull_chunk_i");
        bind(api->pull_chunk_s, "lsl_pull_chunk_s");
        bind(api->pull_chunk_c, "lsl_pull_chunk_c");
        bind(api->pull_chunk_str, "lsl_pull_chunk_str");
        bind(api->destroy_string, "lsl_destroy_string");
        bind(api->create_outlet, "lsl_create_outlet");
        bind(api->destroy_outlet, "lsl_destroy_outlet");
        bind(api->push_sample_ftp, "lsl_push_sample_ftp");
        bind(api->push_sample_dtp, "lsl_push_sample_dtp");
        bind(api->push_sample_itp, "lsl_push_sample_itp");
        bind(api->push_sample_stp, "lsl_push_sample_stp");
        bind(api->push_sample_ctp, "lsl_push_sample_ctp");
        bind(api->push_sample_strtp, "lsl_push_sample_strtp");
        if (missing.empty()) {
            // Looked up without `bind`, since a library without it is still usable; Message then
            // falls back to its general text.
            api->last_error = reinterpret_cast<const char* (*)()>(dlsym(lib, "lsl_last_error"));
            // Set only once the table is complete: a non-null api_ means the required functions
            // can be called.
            api_ = std::move(api);
            return true;
        }
        // The names are not searched further after a library that opened but is incomplete. `api`
        // goes out of scope here and closes it.
        reason_ = "the installed liblsl lacks " + missing;
    }
    Log::Warning("Device streams unavailable: " + reason_);
    return false;
}

// The first call may load the library, so it can take longer than later ones.
bool LslDeviceStreams::IsAvailable() { return Load(); }

int LslDeviceStreams::LibraryVersion() { return Load() ? api_->library_version() : 0; }

// 0 here means there is no library, not a time.
double LslDeviceStreams::LocalClock() { return Load() ? api_->local_clock() : 0; }

// Starts a search that goes on in the background; a stream not seen for forgetAfterSeconds drops
// out of the results. Null when the library or the resolver is not to be had.
std::unique_ptr<ContinuousResolver> LslDeviceStreams::CreateContinuousResolver(double forgetAfterSeconds) {
    if (!Load()) return nullptr;
    lsl::resolver r = api_->create_continuous_resolver(forgetAfterSeconds);
    if (!r) return nullptr;
    return std::make_unique<LslResolver>(api_, r);
}

std::unique_ptr<StreamInlet> LslDeviceStreams::OpenInlet(const StreamInfo& info, int maxBufferSeconds,
                                                         int maxChunkSamples, bool recover) {
    if (!Load()) return nullptr;
    // The library opens a stream from its own object, which Describe puts into the handle. A
    // StreamInfo filled in by hand has none.
    if (!info.handle) {
        Log::Error("Device streams: stream \"" + info.name + "\" was not found by a resolver and cannot be opened");
        return nullptr;
    }
    // With recover set, the library tries to reconnect by itself to a lost stream that has a
    // source id. Without it the loss reaches the caller as a StreamLostError from a pull.
    lsl::inlet in = api_->create_inlet(info.handle.get(), maxBufferSeconds, maxChunkSamples, recover ? 1 : 0);
    if (!in) {
        Log::Error("Device streams: cannot open stream \"" + info.name + "\": " + api_->Message("no inlet"));
        return nullptr;
    }
    return std::make_unique<LslInlet>(api_, in, info);
}

std::unique_ptr<StreamOutlet> LslDeviceStreams::CreateOutlet(const StreamInfo& info, int chunkSize, int maxBuffered) {
    if (!Load()) return nullptr;
    // Built from the plain fields, so no handle is needed. The format goes out as the enum's
    // number, the reverse of the cast in Describe, so the enumerators must keep the library's
    // numbering.
    lsl::streaminfo raw = api_->create_streaminfo(info.name.c_str(), info.type.c_str(), info.channelCount,
                                                  info.nominalRate, static_cast<std::int32_t>(info.format),
                                                  info.sourceId.c_str());
    if (!raw) return nullptr;
    lsl::outlet out = api_->create_outlet(raw, chunkSize, maxBuffered);
    api_->destroy_streaminfo(raw);  // the outlet keeps its own copy
    if (!out) {
        Log::Error("Device streams: cannot publish stream \"" + info.name + "\": " + api_->Message("no outlet"));
        return nullptr;
    }
    // If `info` came from a resolver, its handle belongs to the stream that was found; the outlet
    // drops it so as not to keep that object alive.
    StreamInfo kept = info;
    kept.handle.reset();
    return std::make_unique<LslOutlet>(api_, out, kept);
}

}  // namespace wbn::platform
