file(REMOVE_RECURSE
  "libtarvesk_catalogue.a"
)
