file(REMOVE_RECURSE
  "libtarvesk_record.a"
)
