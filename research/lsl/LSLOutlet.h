#pragma once
// A stream the game could publish on the network (nothing asks it to): one
// Write per sample, stamped "now" and pushed through at once. LSLNullOutlet is
// what an inactive device-stream component hands out; its writes do nothing.
// A sample whose size is not the stream's channel count is refused with an
// error in the log, never read past its end.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"

namespace wbn::TraceHavenSDK {

class ILSLOutlet {
public:
    virtual ~ILSLOutlet() = default;
    // A 2D point as one sample of two float channels.
    virtual void Write(float x, float y) = 0;
    virtual void Write(const std::vector<std::string>& sample) = 0;
    virtual void Write(const std::vector<char>& sample) = 0;
    virtual void Write(const std::vector<short>& sample) = 0;
    virtual void Write(const std::vector<int>& sample) = 0;
    virtual void Write(const std::vector<float>& sample) = 0;
    virtual void Write(const std::vector<double>& sample) = 0;
};

class LSLNullOutlet : public ILSLOutlet {
public:
    void Write(float, float) override {}
    void Write(const std::vector<std::string>&) override {}
    void Write(const std::vector<char>&) override {}
    void Write(const std::vector<short>&) override {}
    void Write(const std::vector<int>&) override {}
    void Write(const std::vector<float>&) override {}
    void Write(const std::vector<double>&) override {}
};

class LSLOutlet : public ILSLOutlet {
public:
    LSLOutlet(platform::StreamInfo info, std::unique_ptr<platform::StreamOutlet> outlet);
    const platform::StreamInfo& Info() const { return m_info; }

    void Write(float x, float y) override;
    void Write(const std::vector<std::string>& sample) override;
    void Write(const std::vector<char>& sample) override;
    void Write(const std::vector<short>& sample) override;
    void Write(const std::vector<int>& sample) override;
    void Write(const std::vector<float>& sample) override;
    void Write(const std::vector<double>& sample) override;

private:
    template <typename T>
    void Push(const std::vector<T>& sample);

    platform::StreamInfo m_info;
    std::unique_ptr<platform::StreamOutlet> m_outlet;
};

}  // namespace wbn::TraceHavenSDK
