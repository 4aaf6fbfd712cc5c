#include "jobs.h"
namespace rw::art {
void AddGunSheetJobs(std::vector<Job>&, const Paths&) {}
}  // namespace rw::art
