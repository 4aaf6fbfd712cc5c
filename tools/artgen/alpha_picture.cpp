#include "jobs.h"
namespace rw::art {
void AddAlphaJobs(std::vector<Job>&, const Paths&) {}
}  // namespace rw::art
