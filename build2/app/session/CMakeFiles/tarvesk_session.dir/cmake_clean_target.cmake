file(REMOVE_RECURSE
  "libtarvesk_session.a"
)
