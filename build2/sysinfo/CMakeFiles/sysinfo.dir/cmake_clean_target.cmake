file(REMOVE_RECURSE
  "libsysinfo.a"
)
