#include "jobs.h"
namespace rw::art {
void AddDecoySheetJobs(std::vector<Job>&, const Paths&) {}
}  // namespace rw::art
