file(REMOVE_RECURSE
  "libtarvesk_report.a"
)
