file(REMOVE_RECURSE
  "libtarvesk_deep.a"
)
