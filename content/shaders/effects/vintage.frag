#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// One named look: tint, contrast, saturation, faded blacks and a soft vignette, mixed by amount.
uniform float _Amount;
uniform vec4 _Tint;
uniform vec4 _Look;  // contrast, saturation, fade, vignette
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec3 col = (c.rgb - 0.5) * _Look.x + 0.5;
  float l = dot(col, vec3(0.299, 0.587, 0.114));
  col = mix(vec3(l), col, _Look.y);
  col = mix(col, col * _Tint.rgb, _Tint.a);
  col = col * (1.0 - _Look.z) + _Look.z * 0.5;
  float d = distance(vUV, vec2(0.5));
  col *= 1.0 - _Look.w * smoothstep(0.3, 0.75, d);
  fragColor = vec4(mix(c.rgb, clamp(col, 0.0, 1.0), clamp(_Amount, 0.0, 1.0)), c.a);
}
