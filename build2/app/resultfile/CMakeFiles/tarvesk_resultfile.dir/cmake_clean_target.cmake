file(REMOVE_RECURSE
  "libtarvesk_resultfile.a"
)
