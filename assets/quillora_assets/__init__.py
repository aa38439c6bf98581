"""Generator of Quillora's data files: art, sounds, particle files and scene files."""
