file(REMOVE_RECURSE
  "libchosen_candidate.a"
)
