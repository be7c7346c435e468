file(REMOVE_RECURSE
  "libcandidates.a"
)
