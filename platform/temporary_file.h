// The temporary files a disk writes a file through, beside the target and
// named for the run that makes them: the target's own name, the process
// id and a count, as "ord.aaf.4242.0". A run killed before its file is in
// place leaves one behind, and the next run on that name takes away those
// of runs that no longer run.
#ifndef NORVANE_PLATFORM_TEMPORARY_FILE_H_
#define NORVANE_PLATFORM_TEMPORARY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "text/status.h"

namespace norvane {

// The name of the `count`th temporary file of process `process` for the
// target whose own name (its path's last part) is `own_name`; where the
// whole would pass `name_limit`, the own name is cut short first.
std::string temporary_name(std::string_view own_name, size_t name_limit, uint32_t process,
                           unsigned count);

// The process that made `entry`, when it is a temporary file of the
// target `own_name` with its name whole; one cut short is not told from
// a file of the user's.
std::optional<uint32_t> temporary_maker(std::string_view own_name, std::string_view entry);

// Takes away the temporary files beside `path` that were made for it by
// runs that no longer run, as `running` tells of each process id; `taken`
// gets their paths. Fails with the reason when the directory cannot be
// listed or one of them cannot be taken away; those taken before stay
// in `taken`.
Status take_away_stale_temporaries(DiskInterface& disk, const std::string& path,
                                   const std::function<bool(uint32_t)>& running,
                                   std::vector<std::string>* taken);

// take_away_stale_temporaries with the processes of this machine, for a
// program about to write `path`: a line for standard error for each file
// taken away, saying so. One that cannot be taken away stays, unsaid, as
// it did before; the writing of `path` goes on either way.
std::vector<std::string> take_away_leftovers(DiskInterface& disk, const std::string& path);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_TEMPORARY_FILE_H_
