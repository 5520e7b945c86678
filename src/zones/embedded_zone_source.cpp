#include "embedded_zone_source.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "absl/time/internal/cctz/include/cctz/zone_info_source.h"
#include "embedded_zones.h"
#include "zones.h"

namespace cctz = absl::time_internal::cctz;

namespace {

// One zone file, read front to back as cctz reads a file.
class EmbeddedZoneFile : public cctz::ZoneInfoSource {
public:
    EmbeddedZoneFile(const unsigned char *bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::size_t Read(void *destination, std::size_t count) override
    {
        count = std::min(count, size_ - position_);
        std::memcpy(destination, bytes_ + position_, count);
        position_ += count;
        return count;
    }

    // Like fseek from the current place: a skip past the end fails and
    // leaves the place at the end, so that nothing further is read.
    int Skip(std::size_t offset) override
    {
        if (offset > size_ - position_) {
            position_ = size_;
            return -1;
        }
        position_ += offset;
        return 0;
    }

    std::string Version() const override { return kEmbeddedTzdataVersion; }

private:
    const unsigned char *bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The host's files, which cctz offers as the fallback, are never asked.
std::unique_ptr<cctz::ZoneInfoSource> OpenEmbeddedZone(
    const std::string &name, const std::function<std::unique_ptr<cctz::ZoneInfoSource>(const std::string &)> &)
{
    const std::optional<ZoneId> zone = FindZone(name);
    if (!zone) {
        return nullptr;
    }
    const EmbeddedZone &file = kEmbeddedZones[*zone];
    return std::make_unique<EmbeddedZoneFile>(kEmbeddedZoneBytes + file.offset, file.size);
}

}  // namespace

void ServeEmbeddedZones()
{
    static std::once_flag served;
    std::call_once(served, [] { absl::time_internal::cctz_extension::zone_info_source_factory = OpenEmbeddedZone; });
}
