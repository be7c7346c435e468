file(REMOVE_RECURSE
  "libtarvesk_compare.a"
)
