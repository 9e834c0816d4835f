class DescriptionError(Exception):
    """A value that the field table does not accept; the text says why."""
