file(REMOVE_RECURSE
  "libtarvesk_placement.a"
)
