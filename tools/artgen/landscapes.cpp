#include "jobs.h"
namespace rw::art {
void AddLandscapeJobs(std::vector<Job>&, const Paths&) {}
}  // namespace rw::art
