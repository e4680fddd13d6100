#pragma once

namespace bf::bench
{

/** Gives the benchmarks that build a processor a home, settings and temporary folder of their own
    (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR point into a fresh folder,
    removed when the run ends) and starts the framework. The first call does the work; later calls
    do nothing. Objects that outlive the run and write files on destruction must be created after
    the first call, so that they are destroyed before the folder is removed. */
void prepareEnvironment();

} // namespace bf::bench
