# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for tarvesk_deep_autogen.
