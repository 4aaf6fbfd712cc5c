#include "jobs.h"
namespace rw::art {
void AddBbqSheetJobs(std::vector<Job>&, const Paths&) {}
}  // namespace rw::art
