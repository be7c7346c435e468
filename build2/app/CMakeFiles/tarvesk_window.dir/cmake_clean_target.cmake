file(REMOVE_RECURSE
  "libtarvesk_window.a"
)
